// A card's delete: taken out of the "pipelines-cards" pages among the scoped queries at
// once, marked deleted in the offline store and queued as the card's "delete"; a failure
// puts the scoped queries back. Invalidating afterwards is the caller's.

import { useMutation, useQueryClient, type QueryKey } from "@tanstack/react-query";
import { queryKeys } from "../../core/query/queryKeys";
import { deleteCardViaQueue } from "../data/cardActions";
import {
  cancelCardFamilies,
  cancelQueries,
  restoreCardQueries,
  snapshotCardFamilies,
  snapshotQueries,
  type CardQuerySnapshot,
} from "../cardCache";
import { markCardDeletedLocally } from "../data/localCardWrites";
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

export function useDeleteCardMutation(defaultScopes: readonly string[] = DEFAULT_SCOPES, defaultQueryKeys: readonly QueryKey[] = []) {
  const client = useQueryClient();
  return useMutation<unknown, unknown, DeleteCardVariables, { snapshot: CardQuerySnapshot }>({
    networkMode: "always",
    onMutate: async (variables) => {
      const scopes = variables.invalidateScopes ?? [...defaultScopes];
      const keys = [...defaultQueryKeys, ...(variables.invalidateQueryKeys ?? [])];
      await Promise.all([cancelCardFamilies(client, scopes), cancelQueries(client, keys)]);
      const snapshot = [...snapshotCardFamilies(client, scopes), ...snapshotQueries(client, keys)];
      const target = { cardId: variables.cardId };
      for (const key of keys) if (key[0] === PIPELINES_CARDS) removeCardFromPagedColumns(client, key, target);
      variables.onOptimisticUpdate?.();
      return { snapshot };
    },
    mutationFn: async ({ cardId, destroy }) => {
      const ref = queuedCardRef(cardId);
      const previous = typeof ref === "number" ? await markCardDeletedLocally(ref) : null;
      const outcome = await deleteCardViaQueue({ cardId: ref, destroy }, previous);
      return outcome?.status === "confirmed" ? outcome.answer : undefined;
    },
    onError: (_error, _variables, context) => {
      if (context) restoreCardQueries(client, context.snapshot);
    },
  });
}
