// The chat gives the dock badge its unread count.

import { registerDockBadgeSource } from "../core/dockBadge";
import { useUnreadBadgeLabel } from "./unreadBadge";

export function registerChat(): void {
  registerDockBadgeSource(useUnreadBadgeLabel);
}
