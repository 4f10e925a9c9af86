// The chat gives the dock badge its unread count and the notification centre its chat list.

import { registerDockBadgeSource } from "../core/dockBadge";
import { registerNotificationChatSource } from "../core/notifications/centre/chatSource";
import { useNotificationChatSourceOfChats } from "./notificationChatSource";
import { useUnreadBadgeLabel } from "./unreadBadge";

export function registerChat(): void {
  registerDockBadgeSource(useUnreadBadgeLabel);
  registerNotificationChatSource(useNotificationChatSourceOfChats);
}
