// A card's delete: marked deleted in the offline store and taken out of the "pipelines-cards"
// pages among the scoped queries at once, and queued as the card's "delete"; when it fails
// or is canceled the queue puts the stored row and those pages back. Invalidating
// afterwards is the caller's.

import { useMutation, useQueryClient, type QueryClient, type QueryKey } from "@tanstack/react-query";
import { queryKeys } from "../../core/query/queryKeys";
import { rewriteTakingBack } from "../../core/query/rewrittenQueries";
import type { LocalChange } from "../../offline/queuedWrite";
import { queueCardDelete } from "../data/cardActions";
import { cancelQueries, QUERY_SCOPES, type Fields } from "../cardCache";
import { markCardDeletedLocally, restoreCardLocally } from "../data/localCardWrites";
import { removeCardFromPagedColumns } from "../move/cardCacheSurgery";

export interface DeleteCardVariables {
  /** The card's id or uuid, as text. */
  cardId: string;
  /** With its subtasks and checklist items, instead of handing them over. */
  destroy: boolean;
  /** Card scopes (names of `QUERY_SCOPES`) in place of the defaults. */
  invalidateScopes?: string[];
  /** Query keys besides the defaults. */
  invalidateQueryKeys?: QueryKey[];
  onOptimisticUpdate?: () => void;
}

const DEFAULT_SCOPES = ["inbox", "cardCreators"];
const PIPELINES_CARDS = queryKeys.pipelinesCards()[0];

/** The uuid when the text holds "-", else the number. */
export const queuedCardRef = (cardId: string): string | number => (cardId.includes("-") ? cardId : Number(cardId));

/**
 * The delete as the queue's local change: the stored row read and marked deleted before any
 * cached answer changes, then the card taken out of the "pipelines-cards" answers under the
 * keys; the row before it kept as the action's previous state. `undo` puts the row back, and
 * each answer the delete rewrote unless it changed since.
 */
function localDelete(client: QueryClient, variables: DeleteCardVariables, keys: readonly QueryKey[]): LocalChange {
  const ref = queuedCardRef(variables.cardId);
  const target = { cardId: variables.cardId };
  let stored: Fields | null = null;
  let takeBack: () => void = () => undefined;
  return {
    write: async () => {
      stored = typeof ref === "number" ? await markCardDeletedLocally(ref) : null;
      await cancelQueries(client, keys);
      takeBack = rewriteTakingBack(client, keys, () => {
        for (const key of keys) if (key[0] === PIPELINES_CARDS) removeCardFromPagedColumns(client, key, target);
      });
      variables.onOptimisticUpdate?.();
      return stored;
    },
    undo: async () => {
      if (stored) await restoreCardLocally(stored);
      takeBack();
    },
  };
}

export function useDeleteCardMutation(defaultScopes: readonly string[] = DEFAULT_SCOPES, defaultQueryKeys: readonly QueryKey[] = []) {
  const client = useQueryClient();
  return useMutation<unknown, unknown, DeleteCardVariables>({
    networkMode: "always",
    mutationFn: async (variables) => {
      const scopes = variables.invalidateScopes ?? [...defaultScopes];
      const keys = [...scopes.flatMap((scope) => (QUERY_SCOPES[scope] ? [QUERY_SCOPES[scope]] : [])), ...defaultQueryKeys, ...(variables.invalidateQueryKeys ?? [])];
      const outcome = await queueCardDelete({ cardId: queuedCardRef(variables.cardId), destroy: variables.destroy }, localDelete(client, variables, keys));
      return outcome?.status === "confirmed" ? outcome.answer : undefined;
    },
  });
}
