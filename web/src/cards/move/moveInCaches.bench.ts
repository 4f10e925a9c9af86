// The cache side of moving one card to another environment, in Chromium, with a board
// answer and the column pages holding 10,000 cards across 20 columns (each card in both),
// plus the moved card's detail. Each run moves another card. Run with: npm run bench
import { QueryClient } from "@tanstack/react-query";
import { bench, describe } from "vitest";
import { queryKeys } from "../../core/query/queryKeys";
import { moveCardInCaches } from "./moveInCaches";
import { pipelineColumnsKey } from "./usePipelineColumns";

const ENVIRONMENT = 9;
const TARGET_ENVIRONMENT = 12;
const COLUMNS = 20;
const PER_COLUMN = 500;
const PAGE_SIZE = 50;

const columnId = (c: number) => 1000 + c;
const cardId = (c: number, m: number) => c * PER_COLUMN + m + 1;
const item = (c: number, m: number) => {
  const id = cardId(c, m);
  return { id: 50_000 + id, card_id: id, pipeline_id: columnId(c), sort_card: m, card: { id, uuid: `card-${id}`, title: `Cartão ${id}`, priority: null, finished_at: null } };
};

function filledClient(): QueryClient {
  const client = new QueryClient({ defaultOptions: { queries: { staleTime: Infinity, gcTime: Infinity } } });
  const columns = Array.from({ length: COLUMNS }, (_, c) => ({
    id: columnId(c),
    name: `Coluna ${c}`,
    total_cards: PER_COLUMN,
    cards: { data: Array.from({ length: PER_COLUMN }, (_, m) => item(c, m)), total: PER_COLUMN },
  }));
  client.setQueryData(queryKeys.environmentBoard(ENVIRONMENT, "", "sort", "asc"), { pipelines: columns });
  for (let c = 0; c < COLUMNS; c++) {
    const pages = Array.from({ length: PER_COLUMN / PAGE_SIZE }, (_, p) => ({
      data: Array.from({ length: PAGE_SIZE }, (_, m) => item(c, p * PAGE_SIZE + m)),
      total: PER_COLUMN,
    }));
    client.setQueryData(queryKeys.pipelineCardsByColumn(ENVIRONMENT, String(columnId(c)), ""), { pages, pageParams: pages.map((_, p) => p + 1) });
  }
  client.setQueryData(pipelineColumnsKey(TARGET_ENVIRONMENT), { pipelines: [{ id: 7001, name: "Destino" }] });
  return client;
}

const client = filledClient();
let moved = 0;

describe("moving a card in the caches", () => {
  bench(
    "10,000 cards in 20 columns: board and column pages",
    () => {
      const c = moved % COLUMNS;
      const m = Math.floor(moved / COLUMNS) * 7 % PER_COLUMN;
      moved += 1;
      const id = cardId(c, m);
      client.setQueryData(queryKeys.cardDataV2(`card-${id}`), { card: { id, uuid: `card-${id}`, card_pivots: [{ id: 1, pipeline_id: columnId(c), environment_id: ENVIRONMENT }] } });
      moveCardInCaches(client, { target: { cardId: id }, sourcePipelineId: columnId(c), pipelineId: 7001, environmentId: TARGET_ENVIRONMENT });
    },
    { iterations: 100, time: 0, warmupIterations: 5 },
  );
});
