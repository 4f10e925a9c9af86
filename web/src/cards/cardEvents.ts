// The cards' realtime events on the enterprise's channels: deleted and restored cards,
// changes to private cards and finished bulk actions.

import type { QueryKey } from "@tanstack/react-query";
import { queryKeys } from "../core/query/queryKeys";
import type { ChannelContext, HandlerMap } from "../core/realtime/channelRegistry";
import { settleBulkAction, type BulkActionEvent } from "./bulkActionWaiters";
import { refreshCardCaches } from "./cardCacheRefresh";

export function enterpriseCardEvents({ queryClient, invalidateTrash }: ChannelContext): HandlerMap {
  return {
    "card.deleted": ({ card_id }) => {
      if (card_id !== undefined) invalidateTrash();
    },
    "card.restored": ({ card }) => {
      invalidateTrash();
      if (card) refreshCardCaches(queryClient, card);
    },
  };
}

export function userCardEvents({ queryClient }: ChannelContext): HandlerMap {
  const invalidate = (...keys: QueryKey[]) => keys.forEach((queryKey) => void queryClient.invalidateQueries({ queryKey }));
  return {
    "private_card.role_updated": ({ card_id }) => {
      if (card_id !== undefined) refreshCardCaches(queryClient);
    },
    "private_card.child_created": ({ parent_card_id }) => {
      if (parent_card_id !== undefined) refreshCardCaches(queryClient);
    },
    "card.bulk_action.completed": (data) => {
      settleBulkAction(data as BulkActionEvent);
      if (data.status !== "completed" && data.status !== "failed") return;
      if (data.parent_card_id) refreshCardCaches(queryClient);
      invalidate(queryKeys.environmentBoard(), queryKeys.pipelinesCards(), queryKeys.pipelineCardsByColumn(), queryKeys.inbox());
      void queryClient.refetchQueries({ queryKey: queryKeys.cardDataV2(), type: "active" });
    },
  };
}
