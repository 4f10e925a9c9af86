// The unread items of the current enterprise's inbox, chat items aside, on its first page.

import { useOptionalEnterpriseContext } from "../../core/enterprise/enterpriseContext";
import { isChatNotification, type InboxNotification } from "../../core/notifications/inbox/inboxNotification";
import { useInboxNotifications } from "../../core/notifications/inbox/inboxQueries";

export const countsAsUnread = (item: InboxNotification) => !isChatNotification(item) && item.verified !== true;

export function useInboxUnreadCount(enabled = true): number {
  const enterpriseUuid = useOptionalEnterpriseContext()?.enterprise?.uuid;
  const { data } = useInboxNotifications(1, undefined, enterpriseUuid, enabled && Boolean(enterpriseUuid));
  return data?.data.filter(countsAsUnread).length ?? 0;
}
