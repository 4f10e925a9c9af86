// The chat record as the rest of the page reads it, and the rules on it that several
// places share: ids, the kind's spelling, the unread count by level and the variants of
// the sidebar's dialogs and the directories.

import { isRecord } from "../kit/isRecord";

export type ChatKind = "direct" | "environment" | "channel" | "enterprise" | "connect";

export type ChatVariant = "favorites" | "people" | "environments" | "channels" | "connections";

export const CHAT_VARIANTS: readonly ChatVariant[] = ["favorites", "people", "environments", "channels", "connections"];

export type ChatNotificationLevel = "all" | "mentions" | "none";

export interface ChatPerson {
  id?: number;
  name?: string;
  [field: string]: unknown;
}

export interface ChatMessage {
  id?: number | string;
  sent_at?: string;
  author?: ChatPerson | null;
  content?: { text?: string | null; [field: string]: unknown } | null;
  forwarded_from?: { text?: string | null; [field: string]: unknown } | null;
  parent?: unknown;
  [field: string]: unknown;
}

export interface ChatAvatar {
  kind?: string;
  photo?: string | null;
  color?: string | null;
  /** The user fields of a person's avatar. */
  [field: string]: unknown;
}

export interface Chat {
  id: number;
  name?: string;
  kind?: ChatKind | (string & {});
  is_favorite?: boolean;
  is_shared?: boolean;
  enterprises?: unknown[];
  is_external?: boolean;
  origin_enterprise?: { name?: string; [field: string]: unknown } | null;
  unread_messages?: number;
  unread_mentions?: number;
  manually_unread?: boolean;
  notification_level?: ChatNotificationLevel;
  last_message?: ChatMessage | null;
  thread_participants?: unknown[];
  avatar?: ChatAvatar | null;
  status?: string | null;
  chat_type?: string;
  environment?: { name?: string; color?: string | null; icon?: string | null; [field: string]: unknown } | null;
}

/** A change of a chat: some of its fields with its id, which may still be the decimal text. */
export type ChatChange = Partial<Omit<Chat, "id">> & { id: number | string };

/** The lists of the chat list and of the directories, in the order they are read. */
export const CHAT_LISTS = ["favorites", "directs", "environments", "channel", "connections"] as const;

const DECIMAL_ID = /^[1-9]\d*$/;

/** A chat id: a positive integer or its decimal text; anything else is none. */
export function chatIdOf(value: unknown): number | null {
  const id = typeof value === "string" && DECIMAL_ID.test(value) ? Number(value) : value;
  return typeof id === "number" && Number.isSafeInteger(id) && id > 0 ? id : null;
}

/** The fields of a change with the kind in the page's spelling ("connection" reads as "connect"). */
export function normaliseChatFields<T extends { kind?: unknown }>(fields: T): T {
  return fields.kind === "connection" ? { ...fields, kind: "connect" } : fields;
}

/** A chat record from the server, or null when it has no usable id. */
export function readChat(value: unknown): Chat | null {
  if (!isRecord(value)) return null;
  const id = chatIdOf(value.id);
  return id === null ? null : ({ ...normaliseChatFields(value), id } as unknown as Chat);
}

/** The chats of a chat-list or directories answer (`favorites`, `directs`, ...), each once. */
export function chatsOfLists(data: unknown): Chat[] {
  if (!isRecord(data)) return [];
  const byId = new Map<number, Chat>();
  for (const list of CHAT_LISTS) {
    const entries = data[list];
    if (!Array.isArray(entries)) continue;
    for (const entry of entries) {
      const chat = readChat(entry);
      if (chat) byId.set(chat.id, { ...byId.get(chat.id), ...chat });
    }
  }
  return [...byId.values()];
}

const sentAt = (chat: Chat) => chat.last_message?.sent_at ?? "";

/** The chats by their last message, the newest first. */
export function sortByLatestMessage(chats: readonly Chat[]): Chat[] {
  return [...chats].sort((a, b) => sentAt(b).localeCompare(sentAt(a)));
}

/** The chat with the newest last message; none for no chats. */
export function latestChat(chats: readonly Chat[]): Chat | null {
  return sortByLatestMessage(chats)[0] ?? null;
}

const count = (value: unknown) => (typeof value === "number" && Number.isFinite(value) ? value : 0);

/** What a chat adds to the unread total: nothing when muted, its mentions when only mentions count. */
export function unreadCountOf(chat: Chat): number {
  if (chat.notification_level === "none") return 0;
  return chat.notification_level === "mentions" ? count(chat.unread_mentions) : count(chat.unread_messages);
}

export function isSharedChat(chat: Chat): boolean {
  return chat.is_shared === true && Array.isArray(chat.enterprises) && chat.enterprises.length > 0;
}

export function matchesVariant(chat: Chat, variant: ChatVariant): boolean {
  switch (variant) {
    case "favorites":
      return chat.is_favorite === true;
    case "people":
      return chat.kind === "direct";
    case "environments":
      return chat.kind === "environment";
    case "channels":
      return (chat.kind === "channel" || chat.kind === "enterprise") && !isSharedChat(chat);
    case "connections":
      return isSharedChat(chat);
  }
}

/** The other person of a direct chat, as its avatar names them; null for other chats. */
export function partnerIdOf(chat: Chat): number | null {
  if (chat.kind !== "direct" || !isRecord(chat.avatar)) return null;
  return chatIdOf(chat.avatar.user_id ?? chat.avatar.id);
}

/** The text a message shows: its own, else the forwarded one. */
export function messageText(message: ChatMessage | null | undefined): string {
  return message?.content?.text ?? message?.forwarded_from?.text ?? "";
}
