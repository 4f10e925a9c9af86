// Query keys of the data shared across the page. Building them here keeps every id in
// one form: a numeric id is a number in a key even when it arrives as text, so "7" and
// 7 name the same entry; the role key is the exception and always holds the id as text.
// Leaving out the trailing parts gives the prefix that matches every variant.

export type KeyId = number | string;
export type QueryKey = readonly unknown[];

const INTEGER_TEXT = /^\d+$/;

export function keyId(id: KeyId): KeyId {
  if (typeof id === "string" && INTEGER_TEXT.test(id)) {
    const numeric = Number(id);
    if (Number.isSafeInteger(numeric)) return numeric;
  }
  return id;
}

function key(name: string, ids: (KeyId | undefined)[], rest: readonly unknown[] = []): QueryKey {
  const parts: unknown[] = [name];
  for (const id of ids) {
    if (id === undefined) return parts;
    parts.push(keyId(id));
  }
  return [...parts, ...rest];
}

export const queryKeys = {
  environmentBoard: (environmentId?: KeyId, ...rest: unknown[]) => key("environment-board", [environmentId], rest),
  pipelineCardsByColumn: (environmentId?: KeyId, columnId?: KeyId, ...rest: unknown[]) =>
    key("pipeline-cards-by-column", [environmentId, columnId], rest),
  pipelinesCards: (environmentId?: KeyId) => key("pipelines-cards", [environmentId]),
  environmentCards: (environmentId?: KeyId, ...rest: unknown[]) => key("environment-cards", [environmentId], rest),
  cardDataV2: (cardUuid?: string) => key("cardDataV2", [cardUuid]),
  inbox: (...rest: unknown[]) => key("inbox", [], rest),
  folders: (enterpriseId?: KeyId, userId?: KeyId) => key("folders", [enterpriseId, userId]),
  environments: (enterpriseId?: KeyId) => key("environments", [enterpriseId]),
  enterprises: (userId?: KeyId) => key("enterprises", [userId]),
  chats: (enterpriseId?: KeyId) => key("chats", [enterpriseId]),
  chatMessages: (chatId?: KeyId) => key("chat-messages", [chatId]),
  notes: (...rest: unknown[]) => key("notes", [], rest),
  notifications: (...rest: unknown[]) => key("notifications", [], rest),
  role: (enterpriseId?: KeyId) => (enterpriseId === undefined ? ["role"] : ["role", String(enterpriseId)]),
  user: () => key("user", []),
  lang: () => key("lang", []),
  theme: () => key("theme", []),
} satisfies Record<string, (...args: never[]) => QueryKey>;
