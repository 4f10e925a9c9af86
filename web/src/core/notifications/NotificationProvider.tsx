// The notification centre. Until it is built it only keeps the dock badge in step with
// the unread chats.

import type { ReactNode } from "react";
import { useDockBadge } from "../dockBadge";

export function NotificationProvider({ children }: { children: ReactNode }) {
  useDockBadge();
  return children;
}
