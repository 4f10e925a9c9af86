// The desktop dock badge: how many direct messages are unread, or a dot when only other
// chats have unread messages. Recomputed whenever the chat list changes.

import { useEffect } from "react";
import type { Chat } from "../chat/chat";
import { useChatContext } from "../chat/ChatProvider";
import { isDesktopShell } from "./shell/bridge";
import { setDockBadge } from "./shell/programCommands";

const OTHER_CHATS_UNREAD = "●";

/** What a chat adds to the badge, by its notification level. */
function unreadCount(chat: Chat): number {
  switch (chat.notification_level) {
    case "none":
      return 0;
    case "mentions":
      return chat.unread_mentions ?? 0;
    default:
      return chat.unread_messages ?? 0;
  }
}

/** The badge's text, or null for no badge. */
export function dockBadgeLabel(chats: Readonly<Record<string, Chat>>): string | null {
  let direct = 0;
  let others = 0;
  for (const chat of Object.values(chats)) {
    const count = unreadCount(chat);
    if (count <= 0) continue;
    if (chat.kind === "direct") direct += count;
    else others += count;
  }
  if (direct > 0) return String(direct);
  return others > 0 ? OTHER_CHATS_UNREAD : null;
}

export function useDockBadge(): void {
  const { chats } = useChatContext();
  useEffect(() => {
    if (!isDesktopShell()) return;
    setDockBadge(dockBadgeLabel(chats)).catch((error: unknown) => {
      console.error("set_dock_badge failed:", error);
    });
  }, [chats]);
}
