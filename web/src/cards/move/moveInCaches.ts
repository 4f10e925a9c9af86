// The cache side of moving a card to another environment's column: the card leaves its
// source column's pages and every board, and its cached detail names the new place.

import type { QueryClient } from "@tanstack/react-query";
import { queryKeys } from "../../core/query/queryKeys";
import { idText, type CardTarget, type Fields } from "../cardCache";
import { patchCardDetails, removeCardFromBoards, removeCardFromColumnPages, removeCardFromPagedColumns } from "./cardCacheSurgery";
import { pipelineColumnsKey } from "./usePipelineColumns";
import { isRecord } from "../../kit/isRecord";

export interface CardMovePlace {
  target: CardTarget;
  /** The column the card leaves, when known. */
  sourcePipelineId?: number | string | null;
  pipelineId: number;
  environmentId: number;
}

const sameId = (a: unknown, b: unknown) => idText(a) !== null && idText(a) === idText(b);

function listOf(data: unknown): unknown[] {
  if (Array.isArray(data)) return data;
  return isRecord(data) && Array.isArray(data.data) ? data.data : [];
}

/** The first cached record with the id among the answers under the prefixes. */
function cachedRecord(client: QueryClient, prefixes: readonly (readonly unknown[])[], id: unknown): Fields | undefined {
  for (const queryKey of prefixes) {
    for (const [, data] of client.getQueriesData({ queryKey })) {
      const found = listOf(data).find((item) => isRecord(item) && sameId(item.id, id));
      if (isRecord(found)) return found;
    }
  }
  return undefined;
}

function targetColumn(client: QueryClient, environmentId: number, pipelineId: number): Fields | undefined {
  const answer = client.getQueryData<{ pipelines?: unknown }>(pipelineColumnsKey(environmentId));
  const found = listOf(answer?.pipelines).find((column) => isRecord(column) && sameId(column.id, pipelineId));
  return isRecord(found) ? found : undefined;
}

/** The card as it reads in its new place: its column and, in each of its places, the new column and environment. */
export function cardInPlace(client: QueryClient, { pipelineId, environmentId }: Pick<CardMovePlace, "pipelineId" | "environmentId">): (card: Fields) => Fields {
  const environment = cachedRecord(client, [queryKeys.environments(), ["sharing"]], environmentId) ?? { id: environmentId };
  const column = targetColumn(client, environmentId, pipelineId);
  return (card) => ({
    ...card,
    pipeline_id: pipelineId,
    ...(Array.isArray(card.card_pivots)
      ? { card_pivots: card.card_pivots.map((place: unknown) => (isRecord(place) ? { ...place, pipeline_id: pipelineId, environment_id: environmentId, environment, ...(column ? { column } : {}) } : place)) }
      : {}),
  });
}

/** Applies a move to the cached lists and details. */
export function moveCardInCaches(client: QueryClient, place: CardMovePlace): void {
  const { target, sourcePipelineId } = place;
  if (sourcePipelineId !== null && sourcePipelineId !== undefined) {
    removeCardFromColumnPages(client, sourcePipelineId, target);
    removeCardFromPagedColumns(client, queryKeys.pipelinesCards(), target, sourcePipelineId);
  }
  removeCardFromBoards(client, target);
  patchCardDetails(client, target, cardInPlace(client, place));
}
