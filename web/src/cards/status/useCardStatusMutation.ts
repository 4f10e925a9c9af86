// A card's status change: shown at once in every cached copy of the card, queued as the
// card's "status" (PUT /card/finish) and taken back when it fails; a refusal for open
// subtasks or checklist items is handed to `onPendingItems`.

import { useMutation, useQueryClient, type QueryClient } from "@tanstack/react-query";
import type { Dispatch, SetStateAction } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { queryKeys } from "../../core/query/queryKeys";
import { toast } from "../../kit/toast";
import { queueCardField } from "../data/cardActions";
import { applyServerCard, cancelCardQueries, findCachedCard, invalidateCardScopes, type Fields } from "../cardCache";
import { showCardFields, type ShownCard } from "../data/cache/showCardFields";
import { patchCardLocally, restoreCardLocally } from "../data/localCardWrites";
import type { LocalChange } from "../../offline/queuedWrite";
import { pendingItemsOf, type PendingItems } from "./pendingItems";
import { answeredCard } from "../cardOfAnswer";

export type StatusStamp = string | null;

/** The caller's own optimistic update: the card's conclusion and progress. */
export type HandleStatus = (id: number | string, conclusion: StatusStamp, progress: StatusStamp) => void;

export interface StatusChange {
  /** The server id; not a number for a card created on this device whose create has not been answered. */
  cardId: number;
  cardUuid?: string | null;
  nextStatus: StatusStamp;
  nextProgress: StatusStamp;
  previousStatus: StatusStamp;
  previousProgress: StatusStamp;
  successMessage: string;
}

export interface StatusMutationOptions {
  handleStatus?: HandleStatus;
  onPendingItems: (items: PendingItems, change: StatusChange) => void;
  shouldInvalidate?: boolean;
  setRefreshProgress?: Dispatch<SetStateAction<boolean>>;
}

/** The server id when known, else the uuid of a card created on this device. */
const queuedCardId = (change: StatusChange) => (Number.isSafeInteger(change.cardId) && change.cardId > 0 ? change.cardId : (change.cardUuid ?? change.cardId));

const shownCardOf = (change: StatusChange): ShownCard => ({ cardId: change.cardId, cardUuid: change.cardUuid ?? undefined });

/** The card as the caches show it before the change: the open detail's, else a board's. */
function cachedCard(client: QueryClient, card: ShownCard): Fields | null {
  return findCachedCard(client, "cardDataV2", card) ?? findCachedCard(client, "environment-board", card) ?? findCachedCard(client, "pipeline-cards-by-column", card) ?? null;
}

/** The status fields to put back: the card's before the change, else the ones the caller showed. */
function statusOf(before: Fields | null, change: StatusChange): Fields {
  if (!before) return { finished_at: change.previousStatus, started_at: change.previousProgress };
  return { finished_at: before.finished_at ?? null, started_at: before.started_at ?? null };
}

/**
 * The change as the queue's local change: the stored row read and patched before any cached
 * copy (the detail's is mirrored into the store), then every cached copy patched; the card
 * before it kept as the action's previous state. `undo` puts the row and the caches back.
 */
function localStatus(client: QueryClient, change: StatusChange, handleStatus: HandleStatus | undefined): LocalChange {
  const card = shownCardOf(change);
  const next = { finished_at: change.nextStatus, started_at: change.nextProgress };
  let stored: Fields | null = null;
  let before: Fields | null = null;
  return {
    write: async () => {
      const cached = cachedCard(client, card);
      stored = await patchCardLocally(change.cardId, next, card.cardUuid);
      before = stored ?? (cached ? { ...cached } : null);
      await cancelCardQueries(client);
      showCardFields(client, card, next);
      handleStatus?.(change.cardId, change.nextStatus, change.nextProgress);
      return before;
    },
    undo: async () => {
      if (stored) await restoreCardLocally(stored);
      showCardFields(client, card, statusOf(before, change));
    },
  };
}

export function useCardStatusMutation({ handleStatus, onPendingItems, shouldInvalidate = true, setRefreshProgress }: StatusMutationOptions) {
  const client = useQueryClient();
  const { t } = useTranslation();
  return useMutation<unknown, unknown, StatusChange>({
    networkMode: "always",
    mutationFn: async (change) => {
      const payload = { op: "status", cardId: queuedCardId(change), dateConclusion: change.nextStatus, progress: change.nextProgress };
      const { outcome } = await queueCardField(payload, localStatus(client, change, handleStatus));
      const settled = await outcome;
      return settled.status === "confirmed" ? settled.answer : undefined;
    },
    onSuccess: (answer, change) => {
      const card = answeredCard(answer);
      if (card) applyServerCard(client, card);
      toast.success(change.successMessage);
    },
    onError: (error, change) => {
      handleStatus?.(change.cardId, change.previousStatus, change.previousProgress);
      const pending = pendingItemsOf(error);
      if (pending) onPendingItems(pending, change);
      else toast.error(t("error_updating_task_status", "Erro ao atualizar status da tarefa."));
    },
    onSettled: () => {
      if (shouldInvalidate) void invalidateCardScopes(client, [queryKeys.inbox()]);
      setRefreshProgress?.((value) => !value);
    },
  });
}
