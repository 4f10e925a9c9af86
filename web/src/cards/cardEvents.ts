// The cards' realtime events on the enterprise's channels: deleted and restored cards,
// changes to private cards and finished bulk actions.

import type { QueryKey } from "@tanstack/react-query";
import { queryKeys } from "../core/query/queryKeys";
import type { ChannelContext, HandlerMap } from "../core/realtime/channelRegistry";
import { settleBulkAction, type BulkActionEvent } from "./bulk/bulkActionWaiters";
import { refreshCardDetail, refreshSubtasks } from "./cardCache";

export function enterpriseCardEvents({ queryClient, invalidateTrash }: ChannelContext): HandlerMap {
  return {
    "card.deleted": ({ card_id }) => {
      if (card_id !== undefined) invalidateTrash();
    },
    "card.restored": ({ card }) => {
      invalidateTrash();
      if (card) void refreshCardDetail(queryClient, typeof card.uuid === "string" ? card.uuid : null);
    },
  };
}

export function userCardEvents({ queryClient }: ChannelContext): HandlerMap {
  const invalidate = (...keys: QueryKey[]) => keys.forEach((queryKey) => void queryClient.invalidateQueries({ queryKey }));
  const invalidateSubtasks = (parentCardId: unknown) => {
    if (typeof parentCardId === "number" || (typeof parentCardId === "string" && parentCardId !== "")) void refreshSubtasks(queryClient, parentCardId);
  };
  return {
    "private_card.role_updated": ({ card_id }) => {
      if (card_id === undefined || card_id === null) return;
      invalidate(queryKeys.cardData());
      void refreshCardDetail(queryClient);
    },
    "private_card.child_created": ({ parent_card_id }) => invalidateSubtasks(parent_card_id),
    "card.bulk_action.completed": (data) => {
      settleBulkAction(data as BulkActionEvent);
      if (data.status !== "completed" && data.status !== "failed") return;
      invalidateSubtasks(data.parent_card_id);
      invalidate(queryKeys.environmentBoard(), queryKeys.pipelinesCards(), queryKeys.pipelineCardsByColumn(), queryKeys.inbox());
      void refreshCardDetail(queryClient);
    },
  };
}
