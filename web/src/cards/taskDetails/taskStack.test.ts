import { describe, expect, it } from "vitest";
import { adjacentSibling, moveTitle, openInStack, popStack, replaceShownUuid } from "./taskStack";

describe("the stack of open cards", () => {
  it.each([
    ["pushes a new card", ["a"], "b", false, ["a", "b"]],
    ["keeps the stack when the card is already shown", ["a", "b"], "b", false, ["a", "b"]],
    ["cuts back to a card deeper in the stack", ["a", "b", "c"], "a", false, ["a"]],
    ["cuts back even when asked to replace", ["a", "b", "c"], "b", true, ["a", "b"]],
    ["replaces the stack with a new card", ["a", "b"], "c", true, ["c"]],
    ["opens the first card", [], "a", false, ["a"]],
  ])("%s", (_case, stack, uuid, replace, expected) => {
    expect(openInStack(stack, uuid, replace)).toEqual(expected);
  });

  it.each([
    [["a", "b"], ["a"]],
    [["a"], []],
    [[], []],
  ])("pops %j to %j", (stack, expected) => {
    expect(popStack(stack)).toEqual(expected);
  });

  it.each([
    ["the shown temporary uuid", ["a", "temp-1"], "temp-1", "s", ["a", "s"]],
    ["a uuid that is not shown", ["temp-1", "b"], "temp-1", "s", null],
    ["the same uuid", ["a"], "a", "a", null],
    ["an empty new uuid", ["a"], "a", "", null],
  ])("swaps %s: %j", (_case, stack, previous, next, expected) => {
    expect(replaceShownUuid(stack, previous, next)).toEqual(expected);
  });

  it("moves the title of a swapped uuid to its new key", () => {
    expect(moveTitle({ "temp-1": "Novo", a: "A" }, "temp-1", "s")).toEqual({ s: "Novo", a: "A" });
    expect(moveTitle({ a: "A" }, "temp-1", "s")).toEqual({ a: "A" });
  });

  it.each([
    ["the next sibling", "b", 1, "c"],
    ["the previous sibling", "b", -1, "a"],
    ["nothing past the end", "c", 1, undefined],
    ["nothing before the start", "a", -1, undefined],
    ["nothing for a card outside the list", "z", 1, undefined],
  ])("finds %s", (_case, shown, step, expected) => {
    expect(adjacentSibling(["a", "b", "c"], shown, step)).toBe(expected);
  });
});
