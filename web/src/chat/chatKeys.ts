// Query keys of the chat data that only the chat side builds; the chat list and the
// messages use the shared factories (queryKeys.chats, queryKeys.chatMessages).

import { queryKey, type KeyId, type QueryKey } from "../core/query/queryKeys";

export const chatKeys = {
  chat: (chatId?: KeyId) => queryKey("chat", [chatId]),
  directories: (enterpriseId?: KeyId) => queryKey("directories", [enterpriseId]),
  mentionableUsers: (environmentId?: KeyId) => queryKey("mentionable-users", [environmentId]),
  enterpriseUsers: (enterpriseId?: KeyId) => queryKey("enterprise-users", [enterpriseId]),
  environmentChat: (environmentId?: KeyId) => queryKey("environment-chat", [environmentId]),
} satisfies Record<string, (...args: never[]) => QueryKey>;
