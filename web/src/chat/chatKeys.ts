// Query keys of the chat data that only the chat side builds; the chat list and the
// messages use the shared factories (queryKeys.chats, queryKeys.chatMessages).

import { keyId, type KeyId, type QueryKey } from "../core/query/queryKeys";

function key(name: string, id?: KeyId): QueryKey {
  return id === undefined ? [name] : [name, keyId(id)];
}

export const chatKeys = {
  chat: (chatId?: KeyId) => key("chat", chatId),
  directories: (enterpriseId?: KeyId) => key("directories", enterpriseId),
  mentionableUsers: (environmentId?: KeyId) => key("mentionable-users", environmentId),
  enterpriseUsers: (enterpriseId?: KeyId) => key("enterprise-users", enterpriseId),
  notificationPreferences: () => key("notification-preferences"),
} satisfies Record<string, (...args: never[]) => QueryKey>;
