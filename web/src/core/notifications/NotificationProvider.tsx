// The notification centre. Until it is built it keeps the dock badge in step with the
// unread chats, runs the signed-in user's presence, asks for the notification permission
// and routes clicks on the program's notifications.

import type { ReactNode } from "react";
import { useDockBadge } from "../dockBadge";
import { usePresence } from "../presence/usePresence";
import { useAuth } from "../session/AuthProvider";
import { useNotificationPermissionOnMount } from "./desktop/permission";
import { useNotificationClickRouting } from "./desktop/routing";

export function NotificationProvider({ children }: { children: ReactNode }) {
  const { user, isAuthenticated, refreshCurrentUser } = useAuth();
  useDockBadge();
  usePresence(isAuthenticated, refreshCurrentUser);
  useNotificationPermissionOnMount(user?.id);
  useNotificationClickRouting();
  return children;
}
