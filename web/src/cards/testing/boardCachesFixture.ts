// A query client holding a board of 10,000 cards across 20 columns, for the card benchmarks:
// the board answer and every column's pages of 50, each card in both.
import { QueryClient } from "@tanstack/react-query";
import { queryKeys } from "../../core/query/queryKeys";

export const BOARD_ENVIRONMENT = 9;
export const BOARD_COLUMNS = 20;
export const CARDS_PER_COLUMN = 500;
const PAGE_SIZE = 50;

export const columnId = (c: number) => 1000 + c;
export const cardId = (c: number, m: number) => c * CARDS_PER_COLUMN + m + 1;
const item = (c: number, m: number) => {
  const id = cardId(c, m);
  return { id: 50_000 + id, card_id: id, pipeline_id: columnId(c), sort_card: m, card: { id, uuid: `card-${id}`, title: `Cartão ${id}`, priority: null, finished_at: null } };
};

export const pagesOf = (items: unknown[]) => {
  const pages = Array.from({ length: Math.ceil(items.length / PAGE_SIZE) }, (_, p) => ({ data: items.slice(p * PAGE_SIZE, (p + 1) * PAGE_SIZE), total: items.length }));
  return { pages, pageParams: pages.map((_, p) => p + 1) };
};

/** The client and each column's cards. */
export function filledBoardClient(): { client: QueryClient; columns: unknown[][] } {
  const client = new QueryClient({ defaultOptions: { queries: { staleTime: Infinity, gcTime: Infinity } } });
  const columns = Array.from({ length: BOARD_COLUMNS }, (_, c) => Array.from({ length: CARDS_PER_COLUMN }, (_, m) => item(c, m)));
  client.setQueryData(queryKeys.environmentBoard(BOARD_ENVIRONMENT, "", "sort", "asc"), {
    pipelines: columns.map((cards, c) => ({ id: columnId(c), name: `Coluna ${c}`, total_cards: CARDS_PER_COLUMN, cards: { data: cards, total: CARDS_PER_COLUMN } })),
  });
  columns.forEach((cards, c) => client.setQueryData(queryKeys.pipelineCardsByColumn(BOARD_ENVIRONMENT, String(columnId(c)), ""), pagesOf(cards)));
  return { client, columns };
}
