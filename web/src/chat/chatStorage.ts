// The tab's copy of the chat list, the current chat and the chats hidden from the
// sidebar, in session storage. Reads accept only well-formed records; writes never
// throw (a full or refused store keeps the page working without its copy).

import { readSessionJson, removeSession, writeSession } from "../kit/storage";
import { chatIdOf, readChat, type Chat } from "./chat";

export const CHATS_KEY = "chat:chats";
export const CURRENT_CHAT_KEY = "chat:currentChat";
export const HIDDEN_CHAT_IDS_KEY = "chat:hiddenChatIds";

export type ChatMap = Readonly<Record<string, Chat>>;

export function readStoredChats(): ChatMap {
  const stored = readSessionJson(CHATS_KEY);
  if (typeof stored !== "object" || stored === null || Array.isArray(stored)) return {};
  const chats: Record<string, Chat> = {};
  for (const value of Object.values(stored)) {
    const chat = readChat(value);
    if (chat) chats[chat.id] = chat;
  }
  return chats;
}

export function readStoredCurrentChat(): Chat | null {
  return readChat(readSessionJson(CURRENT_CHAT_KEY));
}

export function readStoredHiddenChatIds(): ReadonlySet<number> {
  const stored = readSessionJson(HIDDEN_CHAT_IDS_KEY);
  if (!Array.isArray(stored)) return new Set();
  return new Set(stored.map(chatIdOf).filter((id): id is number => id !== null));
}

export function storeChats(chats: ChatMap): void {
  writeSession(CHATS_KEY, JSON.stringify(chats));
}

export function storeCurrentChat(chat: Chat | null): void {
  if (chat) writeSession(CURRENT_CHAT_KEY, JSON.stringify(chat));
  else removeSession(CURRENT_CHAT_KEY);
}

export function storeHiddenChatIds(ids: ReadonlySet<number>): void {
  writeSession(HIDDEN_CHAT_IDS_KEY, JSON.stringify([...ids]));
}

export function clearStoredChatState(): void {
  removeSession(CHATS_KEY);
  removeSession(CURRENT_CHAT_KEY);
  removeSession(HIDDEN_CHAT_IDS_KEY);
}
