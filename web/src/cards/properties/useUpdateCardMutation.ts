// The card update every field edit goes through: the change shows at once in every cached
// copy of the card (boards, columns, feeds, the open detail and the offline store), is
// queued as the card's "update" (PATCH /card/{id}) and is taken back when it fails.

import { useMutation, useQueryClient, type QueryClient, type QueryKey } from "@tanstack/react-query";
import { queryKeys } from "../../core/query/queryKeys";
import { queueCardUpdate } from "../data/cardActions";
import { applyServerCard, cancelCardFamilies, cancelCardQueries, findCachedCard, invalidateCardFamilies } from "../cardCache";
import { fieldsAsBefore, patchEntries, showCardFields, type ShownCard } from "../data/cache/showCardFields";
import { cachedPatchOfCardFields, cardFieldsOf, type CardFieldChanges } from "../data/cardUpdateFields";
import { patchCardLocally, restoreCardLocally } from "../data/localCardWrites";
import type { LocalChange } from "../../offline/queuedWrite";
import { CascadeConflict, queuedCascadeConflict } from "../dueDates/cascade";
import { cardOfAnswer } from "../cardOfAnswer";

type Fields = Record<string, unknown>;

/** An edit of the card's fields, with what the caller wants besides. */
export interface CardUpdateVariables extends CardFieldChanges {
  /** The id of a subtask list entry that takes the new title. */
  id?: number;
  invalidateScopes?: string[];
  invalidateQueryKeys?: QueryKey[];
  onOptimisticUpdate?: () => void;
  onErrorRollback?: () => void;
}

const BASE_SCOPES = ["environmentBoard", "cardDataV2", "cardHistory", "pipelinesCards", "inbox"];
const BASE_KEYS: QueryKey[] = [["cards-per-day"], ["recurrent-cards"], ["recurrent-instances"]];

/** The queued operation's payload: the edit's given fields. */
export function queuedUpdatePayload(cardId: number, variables: CardUpdateVariables): Fields {
  return { op: "update", cardId, ...cardFieldsOf(variables) };
}

function queryKeysOf(variables: CardUpdateVariables): QueryKey[] {
  return [queryKeys.subtask(), ...BASE_KEYS, ...(variables.invalidateQueryKeys ?? [])];
}

const scopesOf = (variables: CardUpdateVariables) => [...BASE_SCOPES, ...(variables.invalidateScopes ?? [])];

/** The card as the caches show it before the edit: the open detail's, else a board's. */
function cachedCard(client: QueryClient, card: ShownCard): Fields | null {
  const detail = card.cardUuid ? client.getQueryData<{ card?: Fields }>(queryKeys.cardDataV2(card.cardUuid))?.card : undefined;
  return detail ?? findCachedCard(client, "environment-board", card) ?? findCachedCard(client, "pipeline-cards-by-column", card) ?? null;
}

/** The update shown at once: the card's queries cancelled, the card patched in every cached copy. */
export async function showCardUpdate(client: QueryClient, cardId: number, cardUuid: string | undefined, variables: CardUpdateVariables): Promise<void> {
  await Promise.all([cancelCardFamilies(client, scopesOf(variables)), cancelCardQueries(client, queryKeysOf(variables))]);
  showCardFields(client, { cardId, cardUuid }, cachedPatchOfCardFields(variables));
}

interface CardBefore {
  /** The stored row before the edit, when the card has one. */
  stored: Fields | null;
  /** The card before the edit: the stored row, else the cached card. */
  shown: Fields | null;
}

/** The edit's fields back at their values before it, in the stored row and every cached copy. */
async function takeBack(client: QueryClient, card: ShownCard, variables: CardUpdateVariables, before: CardBefore): Promise<void> {
  if (before.stored) await restoreCardLocally(before.stored);
  const previous = before.shown;
  if (!previous) return;
  showCardFields(client, card, fieldsAsBefore(previous, Object.keys(cachedPatchOfCardFields(variables))));
}

/**
 * The edit as the queue's local change: the stored row and every cached copy patched, and
 * the card before it kept as the action's previous state. The queue takes a failed update
 * back through `undo` (and the card entity's cache rollback, which also serves an update
 * stored by an earlier page).
 */
function localUpdate(client: QueryClient, card: ShownCard, variables: CardUpdateVariables): { change: LocalChange; before: CardBefore } {
  const before: CardBefore = { stored: null, shown: null };
  const change: LocalChange = {
    write: async () => {
      const cached = cachedCard(client, card);
      before.stored = await patchCardLocally(card.cardId, cachedPatchOfCardFields(variables), card.cardUuid);
      before.shown = before.stored ?? (cached ? { ...cached } : null);
      await showCardUpdate(client, card.cardId, card.cardUuid, variables);
      variables.onOptimisticUpdate?.();
      return before.shown;
    },
    undo: () => takeBack(client, card, variables, before),
  };
  return { change, before };
}

export function useUpdateCardMutation(cardId: number, options: { onSuccess?: (answer: unknown) => void } = {}, cardUuid?: string) {
  const client = useQueryClient();
  return useMutation<unknown, Error, CardUpdateVariables>({
    networkMode: "always",
    mutationFn: async (variables) => {
      if (!Number.isFinite(cardId)) {
        throw new Error(`useUpdateCardMutation: card_id inválido (card_id=${cardId}, uuid=${cardUuid ?? "nenhum"})`);
      }
      const card = { cardId, cardUuid };
      const { change, before } = localUpdate(client, card, variables);
      const { outcome } = await queueCardUpdate(queuedUpdatePayload(cardId, variables), change);
      const settled = await outcome;
      if (settled.status !== "confirmed") return undefined;
      const conflicting = queuedCascadeConflict(settled.answer);
      if (conflicting) {
        await takeBack(client, card, variables, before);
        throw new CascadeConflict(conflicting);
      }
      return settled.answer;
    },
    onSuccess: (answer, variables) => {
      applyServerCard(client, cardOfAnswer(answer));
      if (variables.id !== undefined && variables.title !== undefined) {
        client.setQueriesData({ queryKey: queryKeys.subtask() }, (data: unknown) => patchEntries(data, variables.id as number, { title: variables.title }));
      }
      options.onSuccess?.(answer);
    },
    onError: (_error, variables) => {
      variables.onErrorRollback?.();
    },
    onSettled: (_answer, _error, variables) => {
      void invalidateCardFamilies(client, scopesOf(variables), { refetchType: "none" });
      for (const queryKey of queryKeysOf(variables)) void client.invalidateQueries({ queryKey, refetchType: "none" });
    },
  });
}
