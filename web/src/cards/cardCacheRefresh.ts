// Refreshing what the page has cached of a card after an event changed it elsewhere:
// the card's detail query when its uuid is known, else every card-detail query, each
// refetched where shown.

import type { QueryClient } from "@tanstack/react-query";
import { queryKeys } from "../core/query/queryKeys";

export function refreshCardCaches(queryClient: QueryClient, card?: { uuid?: unknown } | null): void {
  const queryKey = typeof card?.uuid === "string" && card.uuid ? queryKeys.cardDataV2(card.uuid) : queryKeys.cardDataV2();
  void queryClient.refetchQueries({ queryKey, type: "active" });
}
