// The notification centre, mounted once for the page: the presence heartbeat, the dock
// badge, the notification permission and click routing, the realtime alerts, the blinking
// tab title, the other tabs' read marks and the inbox refreshed after a reconnection.

import { useEffect, useMemo, type ReactNode } from "react";
import { useDockBadge } from "../dockBadge";
import { usePresence } from "../presence/usePresence";
import { RECONNECTED_EVENT } from "../realtime/connectionWatch";
import { useAuth } from "../session/AuthProvider";
import { useNotificationChatSource } from "./centre/chatSource";
import { useTabTitleBlink } from "./centre/tabTitleBlink";
import { useNotificationChannels } from "./centre/useNotificationChannels";
import { useNotificationPermissionOnMount } from "./desktop/permission";
import { useNotificationClickRouting } from "./desktop/routing";
import { useInboxBroadcastListener } from "./inbox/inboxBroadcast";
import { NotificationContext, type NotificationContextValue } from "./notificationContext";
import { refreshInbox } from "./refreshInbox";
import { useSendTestNotification } from "./testNotification";

function useInboxRefreshOnReconnect(): void {
  useEffect(() => {
    window.addEventListener(RECONNECTED_EVENT, refreshInbox);
    return () => window.removeEventListener(RECONNECTED_EVENT, refreshInbox);
  }, []);
}

export function NotificationProvider({ children }: { children: ReactNode }) {
  const { user, isAuthenticated, refreshCurrentUser } = useAuth();
  useDockBadge();
  usePresence(isAuthenticated, refreshCurrentUser);
  useNotificationPermissionOnMount(user?.id);
  useNotificationClickRouting();

  const chats = useNotificationChatSource();
  const blink = useTabTitleBlink(user?.id, chats.totalUnread);
  useInboxBroadcastListener(blink.reset);
  useInboxRefreshOnReconnect();
  useNotificationChannels(chats, blink);

  const sendTestNotification = useSendTestNotification();
  const value = useMemo<NotificationContextValue>(
    () => ({ unreadCount: blink.unreadCount, sendTestNotification }),
    [blink.unreadCount, sendTestNotification],
  );
  return <NotificationContext.Provider value={value}>{children}</NotificationContext.Provider>;
}
