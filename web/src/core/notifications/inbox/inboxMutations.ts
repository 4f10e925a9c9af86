// The inbox mutations. A read mark shows at once in every cached list, goes back on refusal,
// reaches the other tabs and removes the item's desktop notifications; archiving only
// refreshes the lists once the server took it.

import { useMutation, useQueryClient, type QueryClient } from "@tanstack/react-query";
import { queryKeys } from "../../query/queryKeys";
import { removeDesktopNotifications } from "../desktop/records";
import {
  archiveAllNotifications,
  archiveNotification,
  markAllNotificationsRead,
  markNotificationRead,
  unarchiveAllNotifications,
  unarchiveNotification,
} from "./inboxApi";
import { postInboxMessage } from "./inboxBroadcast";
import { applyReadMark, cardIdIn, restoreSnapshot, type InboxSnapshot, type ReadTarget } from "./readMark";

const refreshAll = (queryClient: QueryClient) => queryClient.invalidateQueries({ queryKey: queryKeys.notifications() });

async function markOptimistically(queryClient: QueryClient, target: ReadTarget): Promise<InboxSnapshot> {
  // Cancelled first: a fetch cancelled later would put back the state it started from.
  await queryClient.cancelQueries({ queryKey: queryKeys.notifications() });
  return applyReadMark(queryClient, target);
}

export function useMarkNotificationRead(id: number) {
  const queryClient = useQueryClient();
  return useMutation({
    mutationFn: () => markNotificationRead(id),
    onMutate: async () => {
      const snapshot = await markOptimistically(queryClient, { id });
      return { snapshot, cardId: cardIdIn(snapshot, id) };
    },
    onSuccess: (_data, _variables, context) => {
      postInboxMessage({ type: "verify", id });
      removeDesktopNotifications({ notificationId: id });
      removeDesktopNotifications({ cardId: context.cardId });
    },
    onError: (_error, _variables, context) => {
      if (context) restoreSnapshot(queryClient, context.snapshot);
    },
    onSettled: () => refreshAll(queryClient),
  });
}

export function useMarkAllNotificationsRead(enterpriseId?: number | null) {
  const queryClient = useQueryClient();
  return useMutation({
    mutationFn: markAllNotificationsRead,
    onMutate: async () => ({ snapshot: await markOptimistically(queryClient, "all") }),
    onSuccess: () => {
      postInboxMessage({ type: "verify-all" });
      removeDesktopNotifications({ enterpriseId });
    },
    onError: (_error, _variables, context) => {
      if (context) restoreSnapshot(queryClient, context.snapshot);
    },
    onSettled: () => refreshAll(queryClient),
  });
}

function useRefreshingMutation(request: () => Promise<void>) {
  const queryClient = useQueryClient();
  return useMutation({ mutationFn: request, onSuccess: () => refreshAll(queryClient) });
}

export const useArchiveNotification = (id: number) => useRefreshingMutation(() => archiveNotification(id));
export const useUnarchiveNotification = (id: number) => useRefreshingMutation(() => unarchiveNotification(id));
export const useArchiveAllNotifications = () => useRefreshingMutation(archiveAllNotifications);
export const useUnarchiveAllNotifications = () => useRefreshingMutation(unarchiveAllNotifications);
