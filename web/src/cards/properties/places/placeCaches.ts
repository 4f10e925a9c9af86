// The cache side of the places box: a pivot's column changed, a provisional pivot added
// and replaced by the server's, and the card moved between two columns of an environment
// (out of the source, appended to the target) or put at the top of one.

import type { QueryClient } from "@tanstack/react-query";
import { queryKeys } from "../../../core/query/queryKeys";
import { boardColumns, findColumnItem, idText, insertCardIntoColumn, mapSome, removeCardFromColumn, withBoardColumns, type CardTarget, type Fields } from "../../cardCache";
import type { CardPivot } from "../../cardRecords";
import { patchCardDetails, rewriteQueries } from "../../move/cardCacheSurgery";
import { isRecord } from "../../../kit/isRecord";

const PIVOT_LISTS = ["card_pivots", "card_pivots_filtered"] as const;

/** The card with `change` applied to both of its pivot lists. */
function withPivots(card: Fields, change: (pivots: unknown[]) => unknown[]): Fields {
  const next = { ...card };
  for (const list of PIVOT_LISTS) if (Array.isArray(card[list])) next[list] = change(card[list] as unknown[]);
  return next;
}

const samePivot = (pivot: unknown, id: unknown) => isRecord(pivot) && idText(pivot.id) === idText(id);

export function setPivotColumn(client: QueryClient, target: CardTarget, pivotId: number, pipelineId: number, column: Fields | undefined): void {
  patchCardDetails(client, target, (card) =>
    withPivots(card, (pivots) => pivots.map((pivot) => (samePivot(pivot, pivotId) ? { ...(pivot as Fields), pipeline_id: pipelineId, ...(column ? { column } : {}) } : pivot))),
  );
}

/** Adds the pivot to each cached detail that has no place in its environment yet. */
export function addProvisionalPivot(client: QueryClient, target: CardTarget, pivot: CardPivot): void {
  const environmentId = idText(pivot.environment_id);
  patchCardDetails(client, target, (card) => {
    const held = PIVOT_LISTS.some((list) => Array.isArray(card[list]) && (card[list] as unknown[]).some((place) => isRecord(place) && idText(place.environment_id) === environmentId));
    if (held) return card;
    const filtered = Array.isArray(card.card_pivots_filtered) && card.card_pivots_filtered.length > 0 ? { card_pivots_filtered: [...card.card_pivots_filtered, pivot] } : {};
    return { ...card, card_pivots: [...(Array.isArray(card.card_pivots) ? card.card_pivots : []), pivot], ...filtered };
  });
}

export function replacePivot(client: QueryClient, target: CardTarget, fromId: number, pivot: Fields): void {
  patchCardDetails(client, target, (card) => withPivots(card, (pivots) => pivots.map((held) => (samePivot(held, fromId) ? { ...(held as Fields), ...pivot } : held))));
}

/** The card leaves the source column and is appended to the target one, in the environment's board and column caches. */
export function moveBetweenColumns(client: QueryClient, environmentId: number, from: number | null | undefined, to: number, target: CardTarget, fallback: Fields): void {
  const item = findColumnItem(client, { environmentId, columnId: from ?? undefined }, target) ?? fallback;
  if (from !== null && from !== undefined) removeCardFromColumn(client, { environmentId, columnId: from }, target);
  insertCardIntoColumn(client, { environmentId, columnId: to }, { ...item, pipeline_id: to });
}

/** The card at the top of the column (when absent), and the column's `cards_count` raised by one in the boards. */
export function putAtColumnTop(client: QueryClient, environmentId: number, columnId: number, item: Fields): void {
  insertCardIntoColumn(client, { environmentId, columnId }, { ...item, pipeline_id: columnId }, 0);
  rewriteQueries(client, queryKeys.environmentBoard(environmentId), (data) => {
    const columns = boardColumns(data);
    if (!columns) return data;
    const next = mapSome(columns, (column) =>
      isRecord(column) && idText(column.id) === idText(columnId) ? { ...column, cards_count: (typeof column.cards_count === "number" ? column.cards_count : 0) + 1 } : column,
    );
    return next === columns ? data : withBoardColumns(data, next);
  });
}
