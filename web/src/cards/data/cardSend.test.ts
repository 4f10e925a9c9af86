import { describe, expect, it } from "vitest";
import { joinSends, type Send } from "./cardSend";

const answering = (answer: string): Send => () => Promise.resolve(answer);

describe("joining the features' send tables", () => {
  it("keeps every op of disjoint tables with its own send", async () => {
    const table = joinSends([{ a: answering("a"), b: answering("b") }, { c: answering("c") }]);
    expect(Object.keys(table)).toEqual(["a", "b", "c"]);
    expect(await table.c({}, () => Promise.resolve(1))).toBe("c");
  });

  it("refuses an op named by two tables, naming it", () => {
    expect(() => joinSends([{ a: answering("a"), move: answering("one") }, { move: answering("two") }])).toThrow(/move/);
  });
});
