// The optimistic insert of a card create (detail seed, board and column inserts kept for their take-back)
// while the board and column caches hold 10,000 cards across 20 columns. Run with: npm run bench
import { QueryClient } from "@tanstack/react-query";
import { bench, describe } from "vitest";
import { queryKeys } from "../../core/query/queryKeys";
import { showOptimisticCard } from "./useCreateCardMutation";

const ENVIRONMENT = 40;
const COLUMNS = 20;
const PER_COLUMN = 500;

const entryOf = (id: number, columnId: number) => ({
  card_id: id,
  card_pivot_id: id + 100_000,
  pipeline_id: columnId,
  card: { id, uuid: `00000000-0000-4000-8000-${String(id).padStart(12, "0")}`, title: `Card ${id}`, responsable: [], label_cards_active: [], inputs: [] },
});

function filledClient(): QueryClient {
  const client = new QueryClient();
  const columns = Array.from({ length: COLUMNS }, (_, at) => {
    const columnId = at + 1;
    const cards = Array.from({ length: PER_COLUMN }, (_, index) => entryOf(at * PER_COLUMN + index + 1, columnId));
    client.setQueryData(queryKeys.pipelineCardsByColumn(ENVIRONMENT, columnId, "", "asc", "sort_card", {}, { from: null, to: null }, 8), {
      pages: [{ cards, currentPage: 1, lastPage: 1, total: PER_COLUMN, hasMore: false }],
      pageParams: [1],
    });
    return { id: columnId, name: `Coluna ${columnId}`, cards: { data: cards, total: PER_COLUMN, current_page: 1, last_page: 1 } };
  });
  client.setQueryData(queryKeys.environmentBoard(ENVIRONMENT, 1, 8, "", "asc", "sort_card", {}, null, null), { pipelines: columns });
  return client;
}

const client = filledClient();
let created = 0;

describe("card create", () => {
  bench("optimistic insert with 10,000 cards in 20 columns", async () => {
    created += 1;
    const columnId = (created % COLUMNS) + 1;
    const request = { nameTask: `Nova ${created}`, pipeline_id_selected: columnId, environment_id: ENVIRONMENT, top: created % 2 === 0 };
    const shown = await showOptimisticCard(client, request, `10000000-0000-4000-8000-${String(created).padStart(12, "0")}`, ENVIRONMENT, columnId);
    if (!shown.inserted) throw new Error("the card was not inserted");
  });
});
