import { describe, expect, it } from "vitest";
import type { BoardEntry } from "../../../board/boardEntries";
import { applyMove, creationIndex, parseDropZone, rankCandidates, resolveTarget, type BoardLists } from "./dropTargets";

const entry = (id: number, card: Record<string, unknown> = {}): BoardEntry => ({ card_id: id, card_pivot_id: id + 100, card: { id, title: `C${id}`, ...card } }) as BoardEntry;
const board = (columns: Record<string, number[]>): BoardLists => new Map(Object.entries(columns).map(([key, ids]) => [key, ids.map((id) => entry(id))]));
const ids = (lists: BoardLists, key: string) => (lists.get(key) ?? []).map((item) => item.card_id);

describe("drop zone identifiers", () => {
  it.each([
    ["drop-gap-3-col-17", { columnKey: "col-17", placement: "gap", gapIndex: 3 }],
    ["drop-gap-0-col-1700000000000", { columnKey: "col-1700000000000", placement: "gap", gapIndex: 0 }],
    ["drop-empty-col-4", { columnKey: "col-4", placement: "empty" }],
    ["drop-collapsed-col-4", { columnKey: "col-4", placement: "collapsed" }],
    ["drop-top-col-4", { columnKey: "col-4", placement: "top" }],
    ["drop-bottom-col-a-b", { columnKey: "col-a-b", placement: "bottom" }],
    ["drop-gap-x-col-4", null],
    ["drop-gap-2-4", null],
    ["drop-side-col-4", null],
    ["card-4", null],
    ["col-4", null],
  ])("reads %s", (id, expected) => {
    expect(parseDropZone(id)).toEqual(expected);
  });
});

describe("ranking drop candidates", () => {
  it("puts gaps, then cards, other zones, columns and anything else first, larger values first within a kind", () => {
    const ranked = rankCandidates([
      { id: "col-1", value: 9 },
      { id: "something", value: 99 },
      { id: "drop-empty-col-2", value: 1 },
      { id: "card-5", value: 0.2 },
      { id: "card-6", value: 0.7 },
      { id: "drop-gap-1-col-1", value: 0.1 },
    ]);
    expect(ranked.map((candidate) => candidate.id)).toEqual(["drop-gap-1-col-1", "card-6", "card-5", "drop-empty-col-2", "col-1", "something"]);
  });
});

describe("where a dragged card lands", () => {
  const lists = board({ "col-a": [1, 2, 3, 4, 5, 6], "col-b": [7, 8], "col-c": [] });

  it.each([
    ["the third card on the gap after the fifth, same column", "3", "drop-gap-5-col-a", { columnKey: "col-a", placement: "gap", index: 4 }],
    ["a card on a gap above it", "5", "drop-gap-1-col-a", { columnKey: "col-a", placement: "gap", index: 1 }],
    ["a card on a gap of another column", "3", "drop-gap-1-col-b", { columnKey: "col-b", placement: "gap", index: 1 }],
    ["a gap past the end, clamped", "7", "drop-gap-9-col-a", { columnKey: "col-a", placement: "gap", index: 6 }],
    ["the bottom of another column", "1", "drop-bottom-col-b", { columnKey: "col-b", placement: "bottom", index: 2 }],
    ["an empty column", "1", "drop-empty-col-c", { columnKey: "col-c", placement: "empty", index: 0 }],
    ["a collapsed column", "1", "drop-collapsed-col-b", { columnKey: "col-b", placement: "collapsed", index: 0 }],
    ["itself", "2", "card-2", { columnKey: "col-a", placement: "card", index: 1 }],
    ["another card of its column", "2", "card-5", { columnKey: "col-a", placement: "card", index: 4 }],
    ["a card of another column, counted without the dragged card", "1", "card-8", { columnKey: "col-b", placement: "card", index: 1 }],
    ["a column", "1", "col-b", null],
    ["a card no column holds", "1", "card-99", null],
  ])("%s", (_case, cardId, overId, expected) => {
    expect(resolveTarget({ overId, cardId, lists })).toEqual(expected);
  });

  it("reads a card of the same column where it stood when the drag started", () => {
    const live = board({ "col-a": [2, 1, 3], "col-b": [] });
    const start = board({ "col-a": [1, 2, 3], "col-b": [] });
    expect(resolveTarget({ overId: "card-2", cardId: "3", lists: live, startLists: start })?.index).toBe(1);
    expect(resolveTarget({ overId: "card-2", cardId: "3", lists: live })?.index).toBe(0);
  });

  it("finds the dragged card by scanning when the index is wrong", () => {
    expect(resolveTarget({ overId: "drop-gap-5-col-a", cardId: "3", lists, columnOf: () => "col-b" })?.index).toBe(4);
  });
});

describe("applying a move", () => {
  const lists = board({ "col-a": [1, 2, 3, 4, 5], "col-b": [7, 8] });

  it.each([
    ["within the column", "3", { columnKey: "col-a", placement: "gap" as const, index: 4 }, { a: [1, 2, 4, 5, 3], b: [7, 8] }, 4, true],
    ["to where it is", "3", { columnKey: "col-a", placement: "card" as const, index: 2 }, { a: [1, 2, 3, 4, 5], b: [7, 8] }, 2, false],
    ["to another column", "1", { columnKey: "col-b", placement: "gap" as const, index: 1 }, { a: [2, 3, 4, 5], b: [7, 1, 8] }, 1, true],
    ["to another column past its end, clamped", "1", { columnKey: "col-b", placement: "bottom" as const, index: 9 }, { a: [2, 3, 4, 5], b: [7, 8, 1] }, 2, true],
  ])("%s", (_case, cardId, target, expected, finalIndex, changed) => {
    const moved = applyMove(lists, cardId, target);
    expect(moved && { a: ids(moved.next, "col-a"), b: ids(moved.next, "col-b"), finalIndex: moved.finalIndex, changed: moved.changed }).toEqual({ ...expected, finalIndex, changed });
    expect(ids(lists, "col-a")).toEqual([1, 2, 3, 4, 5]);
  });

  it("answers nothing for a card no column holds", () => {
    expect(applyMove(lists, "99", { columnKey: "col-b", placement: "gap", index: 0 })).toBeNull();
  });
});

describe("the place by creation time", () => {
  const others = [entry(1, { created_at: "2026-01-01T10:00:00Z" }), entry(2, { created_at: "2026-01-03T10:00:00Z" }), entry(3, { created_at: null })];

  it.each([
    ["between older and newer, ascending", { created_at: "2026-01-02T10:00:00Z" }, "asc", 1],
    ["before the unreadable time, ascending", { created_at: "2026-01-05T10:00:00Z" }, "asc", 2],
    ["an unreadable time last, ascending", { created_at: "yesterday" }, "asc", 3],
  ])("%s", (_case, card, order, expected) => {
    expect(creationIndex(others, entry(9, card), order as "asc" | "desc")).toBe(expected);
  });

  it("orders newest first under descending order, ties by pivot id", () => {
    const newestFirst = [entry(3, { created_at: null }), entry(2, { created_at: "2026-01-03T10:00:00Z" }), entry(1, { created_at: "2026-01-01T10:00:00Z" })];
    expect(creationIndex(newestFirst, entry(9, { created_at: "2026-01-02T10:00:00Z" }), "desc")).toBe(2);
    expect(creationIndex(newestFirst, entry(0, { created_at: "2026-01-03T10:00:00Z" }), "desc")).toBe(2);
  });
});
