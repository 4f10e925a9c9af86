import { QueryClient, type QueryKey } from "@tanstack/react-query";
import fc from "fast-check";
import { describe, expect, it } from "vitest";
import { BoardQueryIndex, installBoardQueryIndex } from "./boardQueryIndex";
import { patchCardEverywhere } from "../../cardCache";

const item = (id: number) => ({ card_id: id, card: { id, uuid: `u-${id}`, title: `card ${id}` } });
const cardIdsArb = fc.array(fc.integer({ min: 1, max: 15 }), { maxLength: 5 });

const boardKey = (environment: number) => ["environment-board", environment, 1, 8, "", "asc", "sort", {}, null, null];
const columnKey = (column: number) => ["pipeline-cards-by-column", 1, column, "", "asc", "sort", {}, {}, 8];
const detailKey = (id: number) => ["cardDataV2", `u-${id}`];

const boardData = (columns: number[][]) => ({
  pipelines: columns.map((ids, at) => ({ id: at + 1, cards: { data: ids.map(item), total: ids.length } })),
});
const columnData = (pages: number[][]) => ({ pages: pages.map((ids) => ({ cards: ids.map(item), total: 9 })), pageParams: [] });

type Op =
  | { kind: "board"; at: number; columns: number[][] }
  | { kind: "column"; at: number; pages: number[][] }
  | { kind: "detail"; id: number }
  | { kind: "replace-column"; at: number; column: number; ids: number[] }
  | { kind: "patch"; id: number }
  | { kind: "remove"; key: "board" | "column" | "detail"; at: number };

const opArb: fc.Arbitrary<Op> = fc.oneof(
  fc.record({ kind: fc.constant("board" as const), at: fc.integer({ min: 1, max: 2 }), columns: fc.array(cardIdsArb, { maxLength: 4 }) }),
  fc.record({ kind: fc.constant("column" as const), at: fc.integer({ min: 1, max: 3 }), pages: fc.array(cardIdsArb, { maxLength: 3 }) }),
  fc.record({ kind: fc.constant("detail" as const), id: fc.integer({ min: 1, max: 15 }) }),
  fc.record({ kind: fc.constant("replace-column" as const), at: fc.integer({ min: 1, max: 2 }), column: fc.integer({ min: 0, max: 3 }), ids: cardIdsArb }),
  fc.record({ kind: fc.constant("patch" as const), id: fc.integer({ min: 1, max: 15 }) }),
  fc.record({ kind: fc.constant("remove" as const), key: fc.constantFrom("board" as const, "column" as const, "detail" as const), at: fc.integer({ min: 1, max: 3 }) }),
);

function play(client: QueryClient, op: Op): void {
  const keyOf = { board: boardKey, column: columnKey, detail: detailKey };
  switch (op.kind) {
    case "board":
      return void client.setQueryData(boardKey(op.at), boardData(op.columns));
    case "column":
      return void client.setQueryData(columnKey(op.at), columnData(op.pages));
    case "detail":
      return void client.setQueryData(detailKey(op.id), { card: item(op.id).card });
    case "replace-column":
      // only one column object changes; the others keep their identity
      return void client.setQueryData(boardKey(op.at), (data: ReturnType<typeof boardData> | undefined) =>
        data && data.pipelines[op.column]
          ? { pipelines: data.pipelines.map((column, at) => (at === op.column ? { ...column, cards: { data: op.ids.map(item), total: 0 } } : column)) }
          : data,
      );
    case "patch":
      return patchCardEverywhere(client, { cardId: op.id }, (card) => ({ ...card, title: `${String(card.title)}!` }));
    case "remove":
      return client.removeQueries({ queryKey: keyOf[op.key](op.at) as QueryKey, exact: true });
  }
}

describe("board query index", () => {
  it("after any sequence of sets, updates, patches and removals equals an index rebuilt from the cache", () => {
    fc.assert(
      fc.property(fc.array(opArb, { maxLength: 25 }), (ops) => {
        const client = new QueryClient();
        const index = installBoardQueryIndex(client);
        for (const op of ops) play(client, op);
        expect(index.snapshot()).toEqual(new BoardQueryIndex(client).snapshot());
      }),
      { numRuns: 150 },
    );
  });

  it("knows which queries of a family hold a card, and drops a query that holds none", () => {
    const client = new QueryClient();
    client.setQueryData(boardKey(1), boardData([[1, 2], [3]]));
    const index = installBoardQueryIndex(client);
    client.setQueryData(columnKey(1), columnData([[2], [4]]));
    client.setQueryData(detailKey(2), { card: item(2).card });

    expect(index.queriesHoldingCard(2, "environment-board")).toEqual([boardKey(1)]);
    expect(index.queriesHoldingCard("2", "pipeline-cards-by-column")).toEqual([columnKey(1)]);
    expect(index.queriesHoldingCard(2, "cardDataV2")).toEqual([detailKey(2)]);
    expect(index.queriesHoldingCard(undefined, "environment-board")).toEqual([]);

    client.setQueryData(columnKey(1), columnData([[]]));
    expect(index.snapshot().queries).not.toHaveProperty(JSON.stringify(columnKey(1)));
  });
});
