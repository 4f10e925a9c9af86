// A card's status change: shown at once in every cached copy of the card, queued as the
// card's "status" (PUT /card/finish) and taken back when it fails; a refusal for open
// subtasks or checklist items is handed to `onPendingItems`.

import { useMutation, useQueryClient } from "@tanstack/react-query";
import type { Dispatch, SetStateAction } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { queryKeys } from "../../core/query/queryKeys";
import { toast } from "../../kit/toast";
import { cardFieldViaQueue } from "../data/cardActions";
import {
  applyServerCard,
  cancelCardQueries,
  invalidateCardScopes,
  patchCardEverywhere,
  restoreCardQueries,
  snapshotCardQueries,
  type CardQuerySnapshot,
} from "../cardCache";
import { patchCardLocally } from "../data/localCardWrites";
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

const targetOf = (change: StatusChange) => ({ cardId: change.cardId, cardUuid: change.cardUuid ?? undefined });

export function useCardStatusMutation({ handleStatus, onPendingItems, shouldInvalidate = true, setRefreshProgress }: StatusMutationOptions) {
  const client = useQueryClient();
  const { t } = useTranslation();
  return useMutation<unknown, unknown, StatusChange, { snapshot: CardQuerySnapshot }>({
    networkMode: "always",
    onMutate: async (change) => {
      await cancelCardQueries(client);
      const snapshot = snapshotCardQueries(client);
      const fields = { finished_at: change.nextStatus, started_at: change.nextProgress };
      patchCardEverywhere(client, targetOf(change), (card) => ({ ...card, ...fields }));
      handleStatus?.(change.cardId, change.nextStatus, change.nextProgress);
      return { snapshot };
    },
    mutationFn: async (change) => {
      const previous = await patchCardLocally(change.cardId, { finished_at: change.nextStatus, started_at: change.nextProgress }, change.cardUuid ?? undefined);
      const outcome = await cardFieldViaQueue(
        { op: "status", cardId: queuedCardId(change), dateConclusion: change.nextStatus, progress: change.nextProgress },
        previous,
      );
      return outcome.status === "confirmed" ? outcome.answer : undefined;
    },
    onSuccess: (answer, change) => {
      const card = answeredCard(answer);
      if (card) applyServerCard(client, card);
      toast.success(change.successMessage);
    },
    onError: (error, change, context) => {
      if (context) restoreCardQueries(client, context.snapshot);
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
