// The dock badge's text from the chat list: how many direct messages are unread, or a dot
// when only other chats have unread messages.

import type { Chat } from "./chat";
import { useChatContext } from "./ChatProvider";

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

/** The badge's text for the current chat list; recomputed whenever the list changes. */
export function useUnreadBadgeLabel(): string | null {
  return dockBadgeLabel(useChatContext().chats);
}
