import { describe, expect, it } from "vitest";
import { VIEW_KINDS } from "./viewPages";

describe("the view kinds", () => {
  const prefixes = VIEW_KINDS.flatMap((kind) => (kind.filterPrefix ? [kind.filterPrefix] : []));

  it("give each kind its own filter prefix, none the start of another's", () => {
    for (const prefix of prefixes) expect(prefixes.filter((other) => other.startsWith(prefix))).toEqual([prefix]);
  });

  it("give each kind its own route segment and label", () => {
    expect(new Set(VIEW_KINDS.map((kind) => kind.segment)).size).toBe(VIEW_KINDS.length);
    expect(new Set(VIEW_KINDS.map((kind) => kind.labelKey)).size).toBe(VIEW_KINDS.length);
  });
});
