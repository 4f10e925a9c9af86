// The card detail query: GET /card/{uuid} with the newest history and comments, seeded
// from the offline store so a card opens at once, and mirrored back into it on every load.
// Its history and comments seed their own queries.

import { keepPreviousData, useQuery, useQueryClient, type QueryClient } from "@tanstack/react-query";
import { useEffect } from "react";
import { queryKeys } from "../core/query/queryKeys";
import { readCardDetailFromLocal } from "../offline/localReaders";
import { mirrorCardDetail } from "../offline/mirrorRows";
import { fetchCardDetail, fetchCardHistory } from "./cardApi";
import { isHistoryCardUuid, isUsableCardUuid } from "./cardIdentifiers";
import { normalizeCardDetail, type CardDetail } from "./cardRecords";

const DETAIL_STALE_MS = 5 * 60_000;
const HISTORY_STALE_MS = 2 * 60_000;
const DETAIL_QUERY = { include: ["history", "comments"], history_limit: 5, comments_limit: 20 };

/** A failure whose message says the thing is not there: retrying will not help. */
export function isNotFoundFailure(error: unknown): boolean {
  const message = error instanceof Error ? error.message.toLowerCase() : "";
  return message.includes("404") || message.includes("not found");
}

const retryUnlessNotFound = (limit: number) => (failures: number, error: unknown) => failures < limit && !isNotFoundFailure(error);

function seedRelatedQueries(queryClient: QueryClient, uuid: string, detail: CardDetail): void {
  const history = detail.history?.data;
  if (Array.isArray(history)) {
    const cached = queryClient.getQueryData<unknown[]>(queryKeys.cardHistory(uuid));
    if (!Array.isArray(cached) || cached.length <= history.length) queryClient.setQueryData(queryKeys.cardHistory(uuid), history);
  }
  const comments = detail.comments?.data;
  if (Array.isArray(comments)) queryClient.setQueryData(queryKeys.cardComments(detail.card.id), comments);
}

async function loadCardDetail(queryClient: QueryClient, uuid: string): Promise<CardDetail> {
  const detail = normalizeCardDetail(await fetchCardDetail(uuid, DETAIL_QUERY));
  if (!detail) throw new Error(`[cardDetail] answer without a card for ${uuid}`);
  seedRelatedQueries(queryClient, uuid, detail);
  mirrorCardDetail(detail);
  return detail;
}

function cardDetailOptions(queryClient: QueryClient, uuid: string) {
  return {
    queryKey: queryKeys.cardDataV2(uuid),
    queryFn: () => loadCardDetail(queryClient, uuid),
    staleTime: DETAIL_STALE_MS,
  };
}

/** Puts the stored detail into the cache when it holds nothing, unless an entry arrives meanwhile. */
function useDiskSeed(queryClient: QueryClient, uuid: string, enabled: boolean): void {
  useEffect(() => {
    const key = queryKeys.cardDataV2(uuid);
    if (!enabled || queryClient.getQueryData(key) !== undefined) return;
    let current = true;
    void readCardDetailFromLocal(uuid).then((stored) => {
      const detail = normalizeCardDetail(stored);
      if (!current || !detail || queryClient.getQueryData(key) !== undefined) return;
      queryClient.setQueryData(key, detail, { updatedAt: 0 });
    });
    return () => {
      current = false;
    };
  }, [queryClient, uuid, enabled]);
}

export function useCardDetail(cardUuid: string | null | undefined, { enabled = true }: { enabled?: boolean } = {}) {
  const queryClient = useQueryClient();
  const uuid = (cardUuid ?? "").trim();
  const active = enabled && isUsableCardUuid(uuid);
  useDiskSeed(queryClient, uuid, active);
  return useQuery({
    ...cardDetailOptions(queryClient, uuid),
    enabled: active,
    refetchOnWindowFocus: false,
    placeholderData: keepPreviousData,
    retry: retryUnlessNotFound(1),
  });
}

/** The card detail through the query cache: the cached one while fresh, else loaded. */
export function fetchCardDetailQuery(queryClient: QueryClient, cardUuid: string): Promise<CardDetail> {
  return queryClient.fetchQuery({ ...cardDetailOptions(queryClient, cardUuid.trim()), retry: false });
}

/** Loads a neighbour of the open card ahead of time. */
export function prefetchCardDetail(queryClient: QueryClient, cardUuid: string | null | undefined): Promise<void> {
  const uuid = (cardUuid ?? "").trim();
  if (!isUsableCardUuid(uuid)) return Promise.resolve();
  return queryClient.prefetchQuery({ ...cardDetailOptions(queryClient, uuid), retry: false });
}

export function useCardHistory(cardUuid: string | null | undefined) {
  const uuid = (cardUuid ?? "").trim();
  return useQuery({
    queryKey: queryKeys.cardHistory(uuid),
    queryFn: () => fetchCardHistory(uuid),
    enabled: isHistoryCardUuid(uuid),
    staleTime: HISTORY_STALE_MS,
    refetchOnWindowFocus: false,
    retry: retryUnlessNotFound(2),
  });
}
