import { describe, expect, it } from "vitest";
import { matchesSearchTokens, searchTokens, serverSearchTerm } from "./search";

describe("board search", () => {
  it.each([
    ["", ""],
    ["abc  de", "abc"],
    ["ab cd", "ab"],
    ["caaaasa", "casa"],
    ["boss", "bos"],
    ["reeeport", "report"],
    ["  Casa  ", "Casa"],
  ])("sends %j as %j", (box, sent) => {
    expect(serverSearchTerm(box)).toBe(sent);
  });

  it.each([
    ["Abc and de", ["abc", "de"], true],
    ["abc only", ["abc", "de"], false],
    ["Caaasa bonita", ["casa", "bonita"], true],
    ["casa", ["caasa"], true],
    [undefined, ["a"], false],
  ])("title %j against %j: %s", (title, words, shown) => {
    expect(matchesSearchTokens(title, words)).toBe(shown);
  });

  it("splits the box on any run of spaces", () => {
    expect(searchTokens(" a\tb  c ")).toEqual(["a", "b", "c"]);
  });
});
