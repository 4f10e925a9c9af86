// What the notification centre reads of the chat list and changes in it. The chat area
// registers the source at start (a hook, called on every render of the centre); without
// one the centre knows no chats.

import type { NotificationLevel } from "../../session/notificationPreferences";

/** What the centre reads of one chat of the list. */
export interface KnownChat {
  kind?: string;
  name?: string;
  notification_level?: NotificationLevel | (string & {});
  thread_participants?: unknown[];
}

/** The fields the centre merges into a chat of the list. */
export interface ChatListChange {
  id: number | string;
  unread_messages?: number;
  unread_mentions?: number;
  last_message?: unknown;
  notification_level?: string;
}

export interface NotificationChatSource {
  chatOf(id: unknown): KnownChat | null;
  /** Merges the change into the chat (an unknown chat is fetched in that enterprise). */
  updateChat(change: ChatListChange, enterpriseUuid?: string): void;
  /** The unread count of the whole list, each chat by its level. */
  totalUnread: number;
}

export type NotificationChatSourceHook = () => NotificationChatSource;

const noChats: NotificationChatSource = { chatOf: () => null, updateChat: () => undefined, totalUnread: 0 };
let useSource: NotificationChatSourceHook = () => noChats;

export function registerNotificationChatSource(source: NotificationChatSourceHook): void {
  useSource = source;
}

export function useNotificationChatSource(): NotificationChatSource {
  return useSource();
}
