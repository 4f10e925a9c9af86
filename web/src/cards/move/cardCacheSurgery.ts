// Taking a card out of the cached lists and placing it in its cached detail, without a
// refetch: the board answers, one column's pages, the paged columns of "pipelines-cards",
// and the card's detail. A list that does not hold the card is answered unchanged, and a
// total goes down only by the items really taken out, never below 0.

import type { QueryClient, QueryKey } from "@tanstack/react-query";
import { queryKeys } from "../../core/query/queryKeys";
import { boardColumns, columnCards, idText, isPaged, mapSome, pageCards, withBoardColumns, withPageCards, type CardTarget, type Fields } from "../cardCache";
import { isRecord } from "../../kit/isRecord";

type Matches = (item: unknown) => boolean;

/** The record with its numeric `field` lowered by `by`, not below 0; unchanged without one. */
function withLowered<T extends Fields>(record: T, field: string, by: number): T {
  const value = record[field];
  return typeof value === "number" ? { ...record, [field]: Math.max(0, value - by) } : record;
}

/** The column without the card: its `cards` (a list or {data, total}) and `total_cards` lowered. */
function columnWithout(column: unknown, matches: Matches): unknown {
  const list = columnCards(column);
  if (!isRecord(column) || !list || !list.some(matches)) return column;
  const kept = list.filter((item) => !matches(item));
  const removed = list.length - kept.length;
  const cards = isRecord(column.cards) ? withLowered({ ...column.cards, data: kept }, "total", removed) : kept;
  return withLowered({ ...column, cards }, "total_cards", removed);
}

const sameId = (a: unknown, b: unknown) => idText(a) !== null && idText(a) === idText(b);

/** A board answer without the card, in whichever column held it. */
export function boardWithout(data: unknown, matches: Matches): unknown {
  const columns = boardColumns(data);
  if (!columns) return data;
  const next = mapSome(columns, (column) => columnWithout(column, matches));
  return next === columns ? data : withBoardColumns(data, next);
}

/** "pipelines-cards" pages without the card; only in the given column when one is given. */
export function pagedColumnsWithout(data: unknown, matches: Matches, columnId?: unknown): unknown {
  if (!isPaged(data)) return data;
  const pages = mapSome(data.pages, (page) => {
    if (!isRecord(page) || !Array.isArray(page.pipelines)) return page;
    const pipelines = mapSome(page.pipelines as unknown[], (column) =>
      columnId === undefined || (isRecord(column) && sameId(column.id, columnId)) ? columnWithout(column, matches) : column,
    );
    return pipelines === page.pipelines ? page : { ...page, pipelines };
  });
  return pages === data.pages ? data : { ...data, pages };
}

/** A column's pages without the card; every page's `total` lowered by the items taken out. */
export function columnPagesWithout(data: unknown, matches: Matches): unknown {
  if (!isPaged(data)) return data;
  let removed = 0;
  const pages = mapSome(data.pages, (page) => {
    const list = pageCards(page);
    if (!isRecord(page) || !list || !list.some(matches)) return page;
    const kept = list.filter((item) => !matches(item));
    removed += list.length - kept.length;
    return withPageCards(page, kept);
  });
  if (pages === data.pages) return data;
  return { ...data, pages: pages.map((page) => (isRecord(page) ? withLowered(page, "total", removed) : page)) };
}

/**
 * Whether an item is the card: as `itemMatches` (its `id`, `uuid`, `card_id` or nested card's
 * `id` or `uuid`), with the wanted ids worked out once for lists of thousands.
 */
export function cardMatcher(target: CardTarget): Matches {
  const wanted = new Set([idText(target.cardId), idText(target.cardUuid)].filter((id): id is string => id !== null));
  const hit = (value: unknown) => (typeof value === "number" || typeof value === "string") && wanted.has(String(value).trim());
  return (item) => isRecord(item) && (hit(item.id) || hit(item.uuid) || hit(item.card_id) || (isRecord(item.card) && (hit(item.card.id) || hit(item.card.uuid))));
}

/** Rewrites every cached answer under `prefix` that `change` alters. */
export function rewriteQueries(client: QueryClient, prefix: QueryKey, change: (data: unknown, key: QueryKey) => unknown): void {
  for (const [key, data] of client.getQueriesData({ queryKey: prefix })) {
    const next = data === undefined ? data : change(data, key);
    if (next !== data) client.setQueryData(key, next);
  }
}

/** The card leaves every board answer, and every "pipelines-cards" answer under the given keys. */
export function removeCardFromBoards(client: QueryClient, target: CardTarget): void {
  const matches = cardMatcher(target);
  rewriteQueries(client, queryKeys.environmentBoard(), (data) => boardWithout(data, matches));
}

/** The card leaves the columns of the "pipelines-cards" answers under `prefix` (only `columnId`'s when given). */
export function removeCardFromPagedColumns(client: QueryClient, prefix: QueryKey, target: CardTarget, columnId?: unknown): void {
  const matches = cardMatcher(target);
  rewriteQueries(client, prefix, (data) => pagedColumnsWithout(data, matches, columnId));
}

/** The card leaves the pages of one column (the column-pages queries whose third key part is that column). */
export function removeCardFromColumnPages(client: QueryClient, columnId: unknown, target: CardTarget): void {
  const matches = cardMatcher(target);
  rewriteQueries(client, queryKeys.pipelineCardsByColumn(), (data, key) => (sameId(key[2], columnId) ? columnPagesWithout(data, matches) : data));
}

/** Applies `change` to the card of each cached detail that is this card's. */
export function patchCardDetails(client: QueryClient, target: CardTarget, change: (card: Fields) => Fields): void {
  const matches = cardMatcher(target);
  rewriteQueries(client, queryKeys.cardDataV2(), (data) =>
    isRecord(data) && isRecord(data.card) && matches(data.card) ? { ...data, card: change(data.card) } : data,
  );
}
