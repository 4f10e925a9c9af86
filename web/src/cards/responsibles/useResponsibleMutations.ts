// The responsible mutations other screens use: the queued "responsable-add" or
// "responsable-remove", around the caller's own optimistic update of the given scopes
// and keys, which are put back on failure and refreshed afterwards.

import { useMutation, useQueryClient, type QueryClient, type QueryKey } from "@tanstack/react-query";
import { cardFieldViaQueue } from "../data/cardActions";
import { cancelCardFamilies, invalidateCardFamilies, restoreCardQueries, snapshotCardFamilies, type CardQuerySnapshot } from "../cardCache";

interface ScopedVariables {
  /** A uuid or a server id. */
  cardId: number | string;
  userId: number;
  /** Query scopes by name; "inbox" and "cardData" by default, "cardHistory" always. */
  scopes?: string[];
  extraKeys?: QueryKey[];
  onOptimisticUpdate?: () => void;
}

export interface AddResponsibleVariables extends ScopedVariables {
  enterpriseId: number | string;
  role?: string;
}

export type RemoveResponsibleVariables = ScopedVariables;

const scopesOf = (variables: ScopedVariables) => [...(variables.scopes ?? ["inbox", "cardData"]), "cardHistory"];

function snapshotOf(client: QueryClient, variables: ScopedVariables): CardQuerySnapshot {
  return [...snapshotCardFamilies(client, scopesOf(variables)), ...(variables.extraKeys ?? []).flatMap((queryKey) => client.getQueriesData({ queryKey }))];
}

function useScopedResponsibleMutation<V extends ScopedVariables>(send: (variables: V) => Promise<unknown>) {
  const client = useQueryClient();
  return useMutation<unknown, Error, V, { snapshot: CardQuerySnapshot }>({
    networkMode: "always",
    onMutate: async (variables) => {
      await Promise.all([cancelCardFamilies(client, scopesOf(variables)), ...(variables.extraKeys ?? []).map((queryKey) => client.cancelQueries({ queryKey }))]);
      const snapshot = snapshotOf(client, variables);
      variables.onOptimisticUpdate?.();
      return { snapshot };
    },
    mutationFn: send,
    onError: (_error, _variables, context) => {
      if (context) restoreCardQueries(client, context.snapshot);
    },
    onSettled: (_answer, _error, variables) => {
      void invalidateCardFamilies(client, scopesOf(variables));
      for (const queryKey of variables.extraKeys ?? []) void client.invalidateQueries({ queryKey });
    },
  });
}

export const useAddResponsible = () =>
  useScopedResponsibleMutation<AddResponsibleVariables>(({ cardId, userId, enterpriseId, role }) =>
    cardFieldViaQueue({ op: "responsable-add", cardId, userId, enterpriseId, ...(role ? { role } : {}) }),
  );

export const useRemoveResponsible = () =>
  useScopedResponsibleMutation<RemoveResponsibleVariables>(({ cardId, userId }) => cardFieldViaQueue({ op: "responsable-remove", cardId, userId }));
