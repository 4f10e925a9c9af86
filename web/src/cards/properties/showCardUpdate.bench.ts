// The optimistic step of one field edit (cancel, snapshot, patch everywhere, "card-updated"),
// in Chromium, with a board answer, the column pages and the card feed holding 10,000
// cards across 20 columns, plus the edited card's detail. Each run edits another card.
// Run with: npm run bench
import { QueryClient } from "@tanstack/react-query";
import { bench, describe } from "vitest";
import { queryKeys } from "../../core/query/queryKeys";
import { showCardUpdate } from "./useUpdateCardMutation";

const ENVIRONMENT = 9;
const COLUMNS = 20;
const PER_COLUMN = 500;
const PAGE_SIZE = 50;

const columnId = (c: number) => 1000 + c;
const cardId = (c: number, m: number) => c * PER_COLUMN + m + 1;
const item = (c: number, m: number) => {
  const id = cardId(c, m);
  return { id: 50_000 + id, card_id: id, pipeline_id: columnId(c), sort_card: m, card: { id, uuid: `card-${id}`, title: `Cartão ${id}`, priority: null, finished_at: null } };
};
const pagesOf = (items: unknown[]) => {
  const pages = Array.from({ length: Math.ceil(items.length / PAGE_SIZE) }, (_, p) => ({ data: items.slice(p * PAGE_SIZE, (p + 1) * PAGE_SIZE), total: items.length }));
  return { pages, pageParams: pages.map((_, p) => p + 1) };
};

function filledClient(): QueryClient {
  const client = new QueryClient({ defaultOptions: { queries: { staleTime: Infinity, gcTime: Infinity } } });
  const columns = Array.from({ length: COLUMNS }, (_, c) => Array.from({ length: PER_COLUMN }, (_, m) => item(c, m)));
  client.setQueryData(queryKeys.environmentBoard(ENVIRONMENT, "", "sort", "asc"), {
    pipelines: columns.map((cards, c) => ({ id: columnId(c), name: `Coluna ${c}`, total_cards: PER_COLUMN, cards: { data: cards, total: PER_COLUMN } })),
  });
  columns.forEach((cards, c) => client.setQueryData(queryKeys.pipelineCardsByColumn(ENVIRONMENT, String(columnId(c)), ""), pagesOf(cards)));
  client.setQueryData(queryKeys.environmentCards(ENVIRONMENT, "feed"), pagesOf(columns.flat()));
  return client;
}

const client = filledClient();
let edited = 0;

describe("one field edit, shown at once", () => {
  bench(
    "10,000 cards in 20 columns: board, column pages and card feed",
    async () => {
      const c = edited % COLUMNS;
      const m = (Math.floor(edited / COLUMNS) * 7) % PER_COLUMN;
      edited += 1;
      const id = cardId(c, m);
      client.setQueryData(queryKeys.cardDataV2(`card-${id}`), { card: { id, uuid: `card-${id}`, priority: null } });
      await showCardUpdate(client, id, `card-${id}`, { priority: edited % 2 ? "Alta" : "", user_id: 1 });
    },
    { iterations: 100, time: 0, warmupIterations: 5 },
  );
});
