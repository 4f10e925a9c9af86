// The bridge from the action queue's events to the query cache, mounted once: a confirmed
// delete or an answer that asks for it refetches the card families, and so does a failed
// or withdrawn move, whose optimistic place is only known to the refetch. The cache
// rollback of other failed or withdrawn actions runs with the rest of their undo
// (queue/changeUndo.ts), once.

import type { QueryClient } from "@tanstack/react-query";
import { useEffect } from "react";
import { queryClient } from "../../core/query/queryClient";
import { CARD_REFETCH_SCOPES, invalidateCardFamilies } from "../cardCache";
import { entityDefinition, onQueueEvent, type QueueEvent } from "../../offline/actionEntities";

const MOVE_OPS = new Set(["move", "move-environment", "subtask-move-environment", "become-subtask"]);

const asksRefetch = (answer: unknown) => typeof answer === "object" && answer !== null && (answer as { needsRefetch?: unknown }).needsRefetch === true;

/** True when the event leaves the card families to be refetched. */
export function refetchesCardFamilies(event: QueueEvent): boolean {
  if (!entityDefinition(event.acao.entity)) return false;
  const op = event.acao.payload.op ?? "";
  switch (event.tipo) {
    case "sucesso":
      return op === "delete" || asksRefetch(event.resultado);
    case "falha":
    case "cancelada":
      return MOVE_OPS.has(op);
    default:
      return false;
  }
}

export function bridgeQueueToCache(client: QueryClient): () => void {
  return onQueueEvent((event) => {
    if (refetchesCardFamilies(event)) void invalidateCardFamilies(client, CARD_REFETCH_SCOPES);
  });
}

export function useQueueCacheSync(): void {
  useEffect(() => bridgeQueueToCache(queryClient), []);
}
