import { describe, expect, it } from "vitest";
import { identityKeys, isSameCard, type BoardEntry } from "./boardEntries";
import { columnKeyOf, mergeColumnCards, nextPageState, visibleColumns } from "./boardMerge";

const entry = (cardId: number, card: Record<string, unknown> = {}, fields: Record<string, unknown> = {}): BoardEntry =>
  ({ card_id: cardId, card_pivot_id: cardId + 1000, card: { id: cardId, uuid: `u-${cardId}`, title: `Card ${cardId}`, ...card }, ...fields }) as BoardEntry;

describe("card identity", () => {
  it.each([
    ["the pivot id", { card_pivot_id: 7, card: { id: 1, uuid: "a" } }, { card_pivot_id: 7, card: { id: 2, uuid: "b" } }, true],
    ["the card id against the nested id", { card_id: 5, card: { uuid: "a" } }, { card: { id: 5, uuid: "b" } }, true],
    ["the uuid", { card: { uuid: "same" } }, { card: { uuid: "same" } }, true],
    ["the client key", { client_key: "k1", card: {} }, { client_key: "k1", card: {} }, true],
    ["only empty, \"null\" and \"undefined\" values", { card_id: "null", client_key: "", card: { uuid: "undefined" } }, { card_id: "null", client_key: "", card: { uuid: "undefined" } }, false],
    ["different ids", { card_id: 1, card: { uuid: "a" } }, { card_id: 2, card: { uuid: "b" } }, false],
  ])("matches by %s: %s", (_case, a, b, same) => {
    expect(isSameCard(a as BoardEntry, b as BoardEntry)).toBe(same);
  });

  it("names each kind of key once", () => {
    expect(identityKeys(entry(3))).toEqual(["pivot:1003", "card:3", "uuid:u-3"]);
  });
});

describe("visible columns and their keys", () => {
  it("sorts by sort (missing is 0), leaves hidden columns out, reads each answer shape", () => {
    const columns = [
      { id: 1, sort: 2, name: "b" },
      { id: 2, name: "a" },
      { id: 3, sort: 1, hide: 1, name: "hidden" },
    ];
    for (const answer of [{ pipelines: columns }, { columns }, columns]) expect(visibleColumns(answer).map((column) => column.id)).toEqual([2, 1]);
    expect(visibleColumns({ nothing: true })).toEqual([]);
  });

  it("keys a column by its client key, the one it was created under, else its id", () => {
    const created = new Map([["8", "1700000000000"]]);
    expect(columnKeyOf({ id: 5, client_key: "abc" }, created)).toBe("col-abc");
    expect(columnKeyOf({ id: 8 }, created)).toBe("col-1700000000000");
    expect(columnKeyOf({ id: 9, client_key: "" }, created)).toBe("col-9");
  });
});

describe("page state from the board answer", () => {
  it.each([
    ["a numbered page", { cards: { data: [1, 2], total: 20, current_page: 1, last_page: 3 } }, 1, undefined, { current_page: 1, last_page: 3, total: 20, has_more: true, next_cursor: null }],
    ["no total: the column's count and ceil(total / 8)", { cards_count: 17, cards: { data: [] } }, 1, undefined, { current_page: 1, last_page: 3, total: 17, has_more: true, next_cursor: null }],
    ["more pages loaded than the answer's", { cards: { data: [], total: 20, current_page: 1, last_page: 3 } }, 1, { current_page: 3 }, { current_page: 3, last_page: 3, total: 20, has_more: false, next_cursor: null }],
    ["cursor mode with an empty cursor", { cards: { data: [1], total: 9, next_cursor: "", has_more: true } }, 1, undefined, { current_page: null, last_page: null, total: 9, has_more: true, next_cursor: null }],
    ["cursor mode with a cursor", { cards: { data: [1], next_cursor: "o8", has_more: true } }, 1, undefined, { current_page: null, last_page: null, total: 1, has_more: true, next_cursor: "o8" }],
  ])("%s", (_case, column, loaded, previous, expected) => {
    expect(nextPageState(column, loaded, previous as never)).toEqual(expected);
  });

  it("answers the previous state while nothing changed", () => {
    const column = { cards: { data: [], total: 4, current_page: 1, last_page: 1 } };
    const first = nextPageState(column, 1, undefined);
    expect(nextPageState(column, 1, first)).toBe(first);
  });
});

describe("merging a column's cards", () => {
  const field = (value: unknown) => ({ name: "Valor", type: "text", value });

  it("keeps a held custom-field value where the incoming one is empty", () => {
    const held = [entry(1, { inputs: [field("kept"), { name: "Outro", type: "text", value: "a" }] })];
    const incoming = [entry(1, { inputs: [field(""), { name: "Outro", type: "text", value: "b" }] })];
    const [merged] = mergeColumnCards({ incoming, held, heldElsewhere: () => false, loadedPages: 1 });
    expect(merged.card.inputs).toEqual([field("kept"), { name: "Outro", type: "text", value: "b" }]);
  });

  it("replaces the list with one page loaded, first occurrence winning; with more pages only appends", () => {
    const held = [entry(1), entry(2)];
    const incoming = [entry(3), entry(1, { title: "new" }), entry(3, { title: "twice" })];
    expect(mergeColumnCards({ incoming, held, heldElsewhere: () => false, loadedPages: 1 }).map((item) => item.card.title)).toEqual(["Card 3", "new"]);
    expect(mergeColumnCards({ incoming, held, heldElsewhere: () => false, loadedPages: 2 }).map((item) => item.card.title)).toEqual(["Card 1", "Card 2", "Card 3", "twice"]);
  });

  it("drops cards another column holds", () => {
    const merged = mergeColumnCards({ incoming: [entry(1), entry(2)], held: [], heldElsewhere: (item) => item.card_id === 2, loadedPages: 1 });
    expect(merged.map((item) => item.card_id)).toEqual([1]);
  });

  it.each([
    ["nothing", {}, true],
    ["responsibles in another order", { responsable: [{ user_id: 2 }, { user_id: 1 }] }, true],
    ["a comment count", { comments_count: 3 }, false],
    ["the overdue flag", { is_overdue: true }, false],
    ["the creation stamp", { created_at: "2026-01-02" }, false],
    ["the recurrence flag", { recurrent: 1 }, false],
    ["a tag's colour", { label_cards_active: [{ id: 1, label_card: { id: 4, name: "T", color: "#000" } }] }, false],
    ["a custom-field value", { inputs: [field("other")] }, false],
  ])("keeps the held list and its entries when the incoming one differs by %s: %s", (_case, change, kept) => {
    const base = { responsable: [{ user_id: 1 }, { user_id: 2 }], label_cards_active: [{ id: 1, label_card: { id: 4, name: "T", color: "#fff" } }], inputs: [field("v")] };
    const held = [entry(1, base), entry(2)];
    const incoming = [entry(1, { ...base, ...change }), entry(2)];
    const merged = mergeColumnCards({ incoming, held, heldElsewhere: () => false, loadedPages: 1 });
    expect(merged === held).toBe(kept);
    expect(merged[1]).toBe(held[1]);
  });
});
