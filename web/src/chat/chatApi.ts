// The chat service's requests. Ids go into paths only as single safe segments.

import { apiClient } from "../core/http/clients";
import { apiPath } from "../core/http/apiPath";
import { isHeaderSafe } from "../core/http/headerValue";
import { readChat, type Chat, type ChatMessage } from "./chat";
import { isRecord } from "../kit/isRecord";

/** The layout of the sidebar: per section, chat id → index. */
export interface ChatsStyle {
  sort?: Record<string, Record<string, number>>;
  [field: string]: unknown;
}

/** The `data` of GET /chats: the five lists and the layout. */
export interface ChatListData {
  favorites?: Chat[];
  channel?: Chat[];
  environments?: Chat[];
  directs?: Chat[];
  connections?: Chat[];
  chats_style?: ChatsStyle | null;
  [field: string]: unknown;
}

export type DirectoriesData = Pick<ChatListData, "favorites" | "directs" | "environments" | "channel" | "connections">;

/** One page of a chat's messages, as the server sends it; the messages are `data.paginate.data`. */
export interface ChatMessagesPage {
  data?: {
    paginate?: { data?: ChatMessage[]; current_page?: number; last_page?: number; [field: string]: unknown };
    [field: string]: unknown;
  };
  [field: string]: unknown;
}

export interface MentionableUser {
  id: number;
  name?: string;
  email?: string;
  photo?: string | null;
  icon?: { color?: string | null; letter?: string | null } | null;
  aliases?: string[];
  status?: string | null;
  [field: string]: unknown;
}

export interface EnterpriseUsers {
  users: unknown[];
  invited_users: unknown[];
}

const dataOf = (body: unknown): unknown => (isRecord(body) ? body.data : undefined);

export async function fetchChatList(): Promise<ChatListData> {
  const { data } = await apiClient.get<unknown>("/chats");
  const list = dataOf(data);
  return isRecord(list) ? (list as ChatListData) : {};
}

/** GET /chats/{id}, in the given enterprise when one is named; null when the answer holds no chat. */
export async function fetchChat(id: number, enterpriseUuid?: string): Promise<Chat | null> {
  const headers = enterpriseUuid && isHeaderSafe(enterpriseUuid) ? { "X-Enterprise-Id": enterpriseUuid } : undefined;
  const { data } = await apiClient.get<unknown>(apiPath`/chats/${id}`, { headers });
  return readChat(dataOf(data)) ?? readChat(data);
}

export async function fetchDirectories(): Promise<DirectoriesData> {
  const { data } = await apiClient.get<unknown>("/chats/directories");
  const directories = dataOf(data);
  return isRecord(directories) ? (directories as DirectoriesData) : {};
}

export async function fetchChatMessages(chatId: number, page: number): Promise<ChatMessagesPage> {
  const { data } = await apiClient.get<ChatMessagesPage>(apiPath`/chats/${chatId}/messages`, { params: { page } });
  return isRecord(data) ? data : {};
}

/** Hides a chat from the sidebar or shows it again; true when this call hid it. */
export async function toggleChatListing(chatId: number): Promise<boolean> {
  const { data } = await apiClient.post<unknown>(apiPath`/chats/${chatId}/toggle-list`);
  const answer = dataOf(data);
  return isRecord(answer) && answer.action === "hidden";
}

export async function saveChatsStyle(chatsStyle: ChatsStyle): Promise<ChatsStyle | null> {
  const { data } = await apiClient.put<unknown>("/chats/chats-style", { chats_style: chatsStyle });
  if (!isRecord(data)) return null;
  const style = data.chats_style ?? (isRecord(data.data) ? data.data.chats_style : undefined);
  return isRecord(style) ? (style as ChatsStyle) : null;
}

export async function toggleChatFavorite(chatId: number): Promise<void> {
  await apiClient.post(apiPath`/chats/${chatId}/favorite`);
}

export async function fetchMentionableUsers(environmentId: number | string): Promise<MentionableUser[]> {
  const { data } = await apiClient.get<unknown>(apiPath`/environment/${environmentId}/mentionable-users`);
  const users = Array.isArray(data) ? data : dataOf(data);
  return Array.isArray(users) ? (users as MentionableUser[]) : [];
}

export async function fetchEnterpriseUsers(enterpriseId: number | string): Promise<EnterpriseUsers> {
  const { data } = await apiClient.get<unknown>(apiPath`/enterprise/${enterpriseId}/users`);
  const body = isRecord(data) ? data : {};
  return {
    users: Array.isArray(body.data) ? body.data : [],
    invited_users: Array.isArray(body.invited_users) ? body.invited_users : [],
  };
}

/** POST /chats/{id}/messages: sends a text message into a chat. */
export async function sendChatMessage(chatId: number, text: string): Promise<ChatMessage | null> {
  const { data } = await apiClient.post<unknown>(apiPath`/chats/${chatId}/messages`, { content: { text } });
  const message = dataOf(data);
  return isRecord(message) ? (message as ChatMessage) : null;
}

/** POST /chats/direct: the direct chat with a person, found or made; rejects when the answer holds none. */
export async function openDirectChat(userId: number): Promise<Chat> {
  const { data } = await apiClient.post<unknown>("/chats/direct", { user_id: userId });
  const chat = readChat(dataOf(data));
  if (!chat) throw new Error("the direct chat answer holds no chat");
  return chat;
}

/** POST /chats/channel: a new channel; rejects when the answer holds no chat. */
export async function createChannel(name: string): Promise<Chat> {
  const { data } = await apiClient.post<unknown>("/chats/channel", { name });
  const chat = readChat(dataOf(data));
  if (!chat) throw new Error("the channel answer holds no chat");
  return chat;
}

/** GET /environment/{id}/chat: the environment's chat, or null when it has none. */
export async function fetchEnvironmentChat(environmentId: number | string): Promise<Chat | null> {
  const { data } = await apiClient.get<unknown>(apiPath`/environment/${environmentId}/chat`);
  return readChat(dataOf(data));
}
