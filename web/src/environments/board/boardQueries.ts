// The board's queries: the board with every column's first page, one column's pages, the
// environment's card feed (for the other views) and the empty-field flag. Every answer's
// columns and cards are mirrored into the offline store.

import { infiniteQueryOptions, keepPreviousData, queryOptions, type Query } from "@tanstack/react-query";
import { apiClient } from "../../core/http/clients";
import { apiPath } from "../../core/http/apiPath";
import { failureStatus } from "../../core/http/httpFailure";
import { queryKeys } from "../../core/query/queryKeys";
import { mirrorColumnCards, mirrorColumns, type ColumnCardItem } from "../../offline/mirrorRows";
import type { ServerRow } from "../../offline/rowStamps";
import type { BoardFilter } from "./filters/boardFilter";
import type { SortField, SortOrder } from "./filters/boardUrlFields";
import { entriesWithCard, type BoardEntry } from "./boardEntries";
import { PER_PAGE, visibleColumns } from "./boardMerge";
import { isRecord } from "../../kit/isRecord";

const TWO_MINUTES = 2 * 60_000;
const FINAL_STATUSES = new Set([400, 403, 404, 422]);
const NO_TAGS = "no_tags";

export interface BoardView {
  environmentId: number;
  /** The server's search term. */
  search: string;
  order: SortOrder;
  sortBy: SortField;
  filters: BoardFilter;
  from: string | null;
  to: string | null;
}

type Fields = Record<string, unknown>;

/** The filter object sent: the tags without the pseudo-tag, `no_tags` 1 when it was there, the due-date range. */
export function requestFilters(filters: BoardFilter, from: string | null, to: string | null): Fields {
  const sent: Fields = { ...filters, tags: filters.tags.filter((tag) => tag !== NO_TAGS) };
  if (filters.tags.includes(NO_TAGS)) sent.no_tags = 1;
  if (from) sent.duedate_from = from;
  if (to) sent.duedate_to = to;
  return sent;
}

export const boardKey = (view: BoardView) =>
  queryKeys.environmentBoard(view.environmentId, 1, PER_PAGE, view.search, view.order, view.sortBy, view.filters, view.from, view.to);

export const columnKey = (view: BoardView, columnId: number | string) =>
  queryKeys.pipelineCardsByColumn(view.environmentId, columnId, view.search, view.order, view.sortBy, view.filters, { from: view.from, to: view.to }, PER_PAGE);

const finalFailure = (failures: number, error: unknown) => !FINAL_STATUSES.has(failureStatus(error) ?? 0) && failures < 1;

function columnItems(entries: readonly BoardEntry[]): ColumnCardItem[] {
  return entries.map((entry) => ({ ...entry, card: entry.card as unknown as ServerRow }) as ColumnCardItem);
}

function withoutCards(column: Fields): ServerRow {
  const row = { ...column };
  delete row.cards;
  return row as ServerRow;
}

export async function fetchBoard(view: BoardView): Promise<unknown> {
  const params = {
    per_page: PER_PAGE,
    order: view.order,
    sort_by: view.sortBy,
    page: 1,
    search: view.search,
    filters: JSON.stringify(requestFilters(view.filters, view.from, view.to)),
  };
  const answer: unknown = (await apiClient.get(apiPath`/environment/${view.environmentId}/board`, { params })).data;
  const columns = visibleColumns(answer);
  mirrorColumns(view.environmentId, columns.map(withoutCards));
  for (const column of columns) {
    const cards = isRecord(column.cards) ? column.cards.data : column.cards;
    mirrorColumnCards({ pipelineId: column.id, environmentId: view.environmentId }, columnItems(entriesWithCard(cards as unknown[])));
  }
  return answer;
}

export const boardQuery = (view: BoardView) =>
  queryOptions({
    queryKey: boardKey(view),
    queryFn: () => fetchBoard(view),
    enabled: view.environmentId > 0,
    staleTime: TWO_MINUTES,
    refetchOnWindowFocus: false,
    placeholderData: (previous: unknown, previousQuery: Query | undefined) => (previousQuery?.queryKey[1] === view.environmentId ? previous : undefined),
  });

export interface ColumnPage {
  cards: BoardEntry[];
  currentPage: number;
  lastPage: number;
  total: number;
  nextCursor: null;
  hasMore: boolean;
}

/** A card page {`data`, `total`, `current_page`, `last_page`} as the column query holds it. */
export function columnPageOf(page: unknown, fallbackPage = 1): ColumnPage {
  const fields = isRecord(page) ? page : {};
  const cards = entriesWithCard(Array.isArray(fields.data) ? fields.data : Array.isArray(page) ? page : []);
  const number = (value: unknown, fallback: number) => (typeof value === "number" && Number.isFinite(value) ? value : fallback);
  const currentPage = number(fields.current_page, fallbackPage);
  const lastPage = number(fields.last_page, currentPage);
  return { cards, currentPage, lastPage, total: number(fields.total, cards.length), nextCursor: null, hasMore: currentPage < lastPage };
}

export async function fetchColumnPage(view: BoardView, columnId: number, page: number): Promise<ColumnPage> {
  const params = {
    nextPage: page,
    per_page: PER_PAGE,
    search: view.search,
    order: view.order,
    sortBy: view.sortBy,
    filters: JSON.stringify(requestFilters(view.filters, view.from, view.to)),
  };
  const answer = (await apiClient.get(apiPath`/pipeline/cards/${columnId}`, { params })).data as { card_pivot?: unknown } | null;
  const result = columnPageOf(answer?.card_pivot, page);
  mirrorColumnCards({ pipelineId: columnId, environmentId: view.environmentId }, columnItems(result.cards));
  return result;
}

export const columnQuery = (view: BoardView, columnId: number) =>
  infiniteQueryOptions({
    queryKey: columnKey(view, columnId),
    queryFn: ({ pageParam }) => fetchColumnPage(view, columnId, pageParam),
    initialPageParam: 1,
    getNextPageParam: (last: ColumnPage) => (last.hasMore ? last.currentPage + 1 : undefined),
    staleTime: TWO_MINUTES,
    refetchOnWindowFocus: false,
    refetchOnReconnect: false,
    retry: finalFailure,
    placeholderData: keepPreviousData,
  });

export interface CardFeedView {
  environmentId: number;
  view: string;
  search: string;
  filters: Fields;
  overlap?: boolean;
  from?: string | null;
  to?: string | null;
  perPage?: number;
  order?: SortOrder;
  sortBy?: SortField;
}

export interface CardFeedPage {
  cards: BoardEntry[];
  nextCursor: string | undefined;
  hasMore: boolean;
  total: number;
}

/** The environment's cards for the calendar, gallery, timeline and chart views, a cursor page at a time. */
export const environmentCardsQuery = (feed: CardFeedView) => {
  const perPage = feed.perPage ?? 30;
  return infiniteQueryOptions({
    queryKey: queryKeys.environmentCards(feed.environmentId, feed.view, feed.search, feed.filters, feed.overlap ?? false, feed.from ?? null, feed.to ?? null, perPage, feed.order, feed.sortBy),
    queryFn: async ({ pageParam }): Promise<CardFeedPage> => {
      const params: Fields = { view: feed.view, search: feed.search, filters: JSON.stringify(feed.filters), per_page: perPage };
      if (pageParam) params.after = pageParam;
      if (feed.overlap) params.overlap = 1;
      for (const [name, value] of [["from", feed.from], ["to", feed.to], ["order", feed.order], ["sortBy", feed.sortBy]] as const) if (value) params[name] = value;
      const answer = (await apiClient.get(apiPath`/environment/${feed.environmentId}/cards`, { params })).data as { card_pivot?: Fields } | null;
      const page = answer?.card_pivot ?? {};
      const cards = entriesWithCard(Array.isArray(page.data) ? page.data : []);
      const cursor = typeof page.next_cursor === "string" && page.next_cursor !== "" ? page.next_cursor : undefined;
      return { cards, nextCursor: cursor, hasMore: page.has_more === true, total: typeof page.total === "number" ? page.total : cards.length };
    },
    initialPageParam: undefined as string | undefined,
    getNextPageParam: (last: CardFeedPage) => (last.hasMore ? last.nextCursor : undefined),
    enabled: feed.environmentId > 0,
    staleTime: 60_000,
    refetchOnWindowFocus: false,
    retry: finalFailure,
  });
};
