import { describe, expect, it } from "vitest";
import { boardWithout, cardMatcher, columnPagesWithout, pagedColumnsWithout } from "./cardCacheSurgery";

const matches = cardMatcher({ cardId: 5, cardUuid: "u-5" });

describe("taking a card out of cached lists", () => {
  it.each([
    ["a board column with its totals", boardWithout, { pipelines: [{ id: 1, total_cards: 2, cards: { data: [{ id: 4 }, { card_id: 5 }], total: 2 } }] }, { pipelines: [{ id: 1, total_cards: 1, cards: { data: [{ id: 4 }], total: 1 } }] }],
    ["by the nested card's uuid, totals never below 0", boardWithout, [{ id: 1, total_cards: 0, cards: [{ card: { uuid: "u-5" } }] }], [{ id: 1, total_cards: 0, cards: [] }]],
    [
      "every page of a column, each page's total lowered",
      columnPagesWithout,
      { pages: [{ data: [{ id: 5 }], total: 3 }, { data: [{ id: 6 }, { id: 7 }], total: 3 }] },
      { pages: [{ data: [], total: 2 }, { data: [{ id: 6 }, { id: 7 }], total: 2 }] },
    ],
    ["the paged columns of every page", (data: unknown) => pagedColumnsWithout(data, matches), { pages: [{ pipelines: [{ id: 1, total_cards: 1, cards: [{ uuid: "u-5" }] }] }] }, { pages: [{ pipelines: [{ id: 1, total_cards: 0, cards: [] }] }] }],
  ])("from %s", (_case, without, before, after) => {
    expect(without(before, matches)).toEqual(after);
  });

  it("answers the same object when the card is not there, and keeps other columns when one is named", () => {
    const board = { pipelines: [{ id: 1, cards: [{ id: 4 }] }] };
    expect(boardWithout(board, matches)).toBe(board);
    const pages = { pages: [{ pipelines: [{ id: 1, cards: [{ id: 5 }] }, { id: 2, cards: [{ id: 5 }] }] }] };
    expect(pagedColumnsWithout(pages, matches, "2")).toEqual({ pages: [{ pipelines: [{ id: 1, cards: [{ id: 5 }] }, { id: 2, cards: [] }] }] });
  });
});
