import { describe, expect, it, vi } from "vitest";
import type { BoardEntry } from "./boardEntries";
import { BoardMemory } from "./boardMemory";

const entry = (cardId: number) => ({ card_id: cardId, card: { id: cardId, uuid: `u-${cardId}` } }) as BoardEntry;

describe("the board's memory", () => {
  it("tells only the changed column, and keeps the card index in place", () => {
    const memory = new BoardMemory();
    const [first, second] = [vi.fn(), vi.fn()];
    memory.subscribe("col-1", first);
    memory.subscribe("col-2", second);
    const list = [entry(1), entry(2)];
    memory.setCards("col-1", list);
    memory.setCards("col-2", [entry(3)]);
    memory.setCards("col-1", [...list]);
    expect(first).toHaveBeenCalledTimes(1);
    memory.setCards("col-1", [list[0]]);
    memory.setCards("col-2", [entry(3), list[1]]);
    expect([memory.columnOfCard(1), memory.columnOfCard(2), memory.columnOfCard(3)]).toEqual(["col-1", "col-2", "col-2"]);
    expect(first).toHaveBeenCalledTimes(2);
    expect(second).toHaveBeenCalledTimes(2);
  });

  it("keeps lists and loaded pages when the order changes, page states only for the columns that stay; no column empties all", () => {
    const memory = new BoardMemory();
    memory.setColumnOrder(["col-1", "col-2"]);
    memory.setCards("col-2", [entry(1)]);
    memory.setLoadedPages("col-2", 3);
    memory.setPageState("col-1", { current_page: 1, last_page: 1, total: 1, has_more: false, next_cursor: null });
    memory.setPageState("col-2", { current_page: 1, last_page: 1, total: 1, has_more: false, next_cursor: null });
    memory.setColumnOrder(["col-2"]);
    expect([memory.pageState("col-1"), memory.pageState("col-2")?.total, memory.loadedPages("col-2"), memory.cards("col-2").length]).toEqual([undefined, 1, 3, 1]);
    memory.setColumnOrder([]);
    expect([memory.cards("col-2").length, memory.loadedPages("col-2"), memory.columnOfCard(1)]).toEqual([0, 1, undefined]);
  });
});
