// What the notification centre reads of the chat list: a chat by id, the unread total and
// the merge of a chat's changes.

import { useMemo } from "react";
import type { NotificationChatSource } from "../core/notifications/centre/chatSource";
import { chatIdOf, type ChatChange } from "./chat";
import { useChatContext } from "./ChatProvider";

export function useNotificationChatSourceOfChats(): NotificationChatSource {
  const { chats, updateChat, totalUnreadMessages } = useChatContext();
  const totalUnread = totalUnreadMessages();
  return useMemo(
    () => ({
      chatOf: (id) => {
        const chatId = chatIdOf(id);
        return chatId === null ? null : (chats[chatId] ?? null);
      },
      updateChat: (change, enterpriseUuid) => updateChat(change as ChatChange, enterpriseUuid),
      totalUnread,
    }),
    [chats, updateChat, totalUnread],
  );
}
