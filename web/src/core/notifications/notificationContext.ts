// What the notification centre offers the page: the tab's unread counter and the test
// notification of the notification settings.

import { createContext, useContext } from "react";

export interface NotificationContextValue {
  unreadCount: number;
  sendTestNotification: () => Promise<void>;
}

export const NotificationContext = createContext<NotificationContextValue | null>(null);

export function useNotificationContext(): NotificationContextValue {
  const value = useContext(NotificationContext);
  if (!value) throw new Error("useNotificationContext must be used within a NotificationProvider");
  return value;
}
