import { describe, expect, it } from "vitest";
import { createdCardIds } from "./optimisticCardEntry";
import { insertIntoBoard, insertIntoColumn, swapTemporaryIds } from "./optimisticInsert";

const TEMP = 1765900000000.25;
const entry = { card_id: TEMP, card_pivot_id: TEMP, client_key: `ck-${TEMP}`, card: { id: TEMP, uuid: "u-new", title: "Nova" } };
const held = (id: number) => ({ card_id: id, card: { id, title: `Card ${id}` } });

function board(more: boolean) {
  return {
    pipelines: [
      { id: 7, cards: { data: [held(1)], total: 1, current_page: 1, last_page: 1 } },
      { id: 8, client_key: "col-tmp", cards: { data: [held(2), held(3)], total: 9, current_page: 1, last_page: more ? 2 : 1 } },
    ],
  };
}

const titles = (list: { card: { title: string } }[]) => list.map((item) => item.card.title);

describe("the optimistic insert into a board answer", () => {
  it.each([
    { name: "top of a paged column", top: true, more: true, online: true, expected: ["Nova", "Card 2", "Card 3"], total: 10 },
    { name: "bottom of a column without more pages", top: false, more: false, online: true, expected: ["Card 2", "Card 3", "Nova"], total: 10 },
    { name: "bottom of a paged column online", top: false, more: true, online: true, expected: ["Card 2", "Card 3"], total: 9 },
    { name: "bottom of a paged column offline", top: false, more: true, online: false, expected: ["Card 2", "Card 3", "Nova"], total: 10 },
  ])("$name", ({ top, more, online, expected, total }) => {
    const data = board(more);
    const result = insertIntoBoard(data, 8, entry, { top, online });
    const column = result.data.pipelines[1].cards;
    expect(titles(column.data as { card: { title: string } }[])).toEqual(expected);
    expect(column.total).toBe(total);
    expect(result.inserted).toBe(expected.length === 3);
    expect(result.data.pipelines[0]).toBe(data.pipelines[0]);
  });

  it("finds the column by its client key and grows a plain list's total_cards", () => {
    const data = { columns: [{ id: 9, client_key: "col-tmp", cards: [held(4)], total_cards: 1 }] };
    const result = insertIntoBoard(data, "col-tmp", entry, { top: false, online: true });
    expect(result.data.columns[0]).toMatchObject({ total_cards: 2 });
    expect(titles(result.data.columns[0].cards as { card: { title: string } }[])).toEqual(["Card 4", "Nova"]);
  });

  it("leaves a board without the column as it was", () => {
    const data = board(false);
    expect(insertIntoBoard(data, 99, entry, { top: true, online: true })).toEqual({ data, inserted: false });
  });
});

describe("the optimistic insert into a column answer", () => {
  const pages = (more: boolean) => ({
    pages: [
      { cards: [held(1)], currentPage: 1, lastPage: 2, total: 3, hasMore: true },
      { cards: [held(2), held(3)], currentPage: 2, lastPage: more ? 3 : 2, total: 3, hasMore: more },
    ],
    pageParams: [1, 2],
  });

  it.each([
    { name: "top goes to the first page", top: true, more: true, online: true, first: ["Nova", "Card 1"], last: ["Card 2", "Card 3"] },
    { name: "bottom goes to the last page", top: false, more: false, online: true, first: ["Card 1"], last: ["Card 2", "Card 3", "Nova"] },
    { name: "bottom of a last page with more, online", top: false, more: true, online: true, first: ["Card 1"], last: ["Card 2", "Card 3"] },
    { name: "bottom of a last page with more, offline", top: false, more: true, online: false, first: ["Card 1"], last: ["Card 2", "Card 3", "Nova"] },
  ])("$name", ({ top, more, online, first, last }) => {
    const result = insertIntoColumn(pages(more), entry, { top, online });
    expect(titles(result.data.pages[0].cards as { card: { title: string } }[])).toEqual(first);
    expect(titles(result.data.pages[1].cards as { card: { title: string } }[])).toEqual(last);
  });

  it("changes only the first page of a plain answer and grows its total", () => {
    const data = { cards: [held(1)], total: 5, current_page: 1, last_page: 1 };
    expect(insertIntoColumn(data, entry, { top: false, online: true }).data).toMatchObject({ total: 6, cards: [held(1), entry] });
  });
});

describe("the server's ids of a created card", () => {
  it.each([
    { name: "the answer's card", answer: { card: { id: 5001, uuid: "u-new", card_pivots: [{ id: 1001 }] } }, cardId: 5001, pivotId: 1001 },
    { name: "the link's ids first", answer: { card_pivot_id: 77, card: { card_id: 5002, id: 9, uuid: "u-new" } }, cardId: 5002, pivotId: 77 },
    { name: "a queued create without answer", answer: undefined, cardId: TEMP, pivotId: TEMP },
  ])("$name", ({ answer, cardId, pivotId }) => {
    expect(createdCardIds(answer, TEMP)).toMatchObject({ cardId, cardPivotId: pivotId });
  });

  it("replace the temporary ids in board and column answers, other entries untouched", () => {
    const ids = createdCardIds({ card: { id: 5001, uuid: "u-server", card_pivots: [{ id: 1001 }] } }, TEMP);
    const swappedBoard = swapTemporaryIds(insertIntoBoard(board(false), 7, entry, { top: true, online: true }).data, TEMP, ids);
    expect(swappedBoard.pipelines[0].cards.data[0]).toMatchObject({ card_id: 5001, card_pivot_id: 1001, client_key: `ck-${TEMP}`, card: { id: 5001, uuid: "u-server" } });
    expect(swappedBoard.pipelines[1]).toEqual(board(false).pipelines[1]);
    const column = { pages: [{ cards: [held(1), entry] }], pageParams: [1] };
    expect(swapTemporaryIds(column, TEMP, ids).pages[0].cards[1]).toMatchObject({ card_id: 5001, card: { id: 5001, title: "Nova" } });
  });
});
