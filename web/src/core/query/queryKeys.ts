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

/** A key named `name` with its ids in key form; it stops at the first id left out. */
export function queryKey(name: string, ids: (KeyId | undefined)[] = [], rest: readonly unknown[] = []): QueryKey {
  const parts: unknown[] = [name];
  for (const id of ids) {
    if (id === undefined) return parts;
    parts.push(keyId(id));
  }
  return [...parts, ...rest];
}

export const queryKeys = {
  environmentBoard: (environmentId?: KeyId, ...rest: unknown[]) => queryKey("environment-board", [environmentId], rest),
  pipelineCardsByColumn: (environmentId?: KeyId, columnId?: KeyId, ...rest: unknown[]) =>
    queryKey("pipeline-cards-by-column", [environmentId, columnId], rest),
  pipelinesCards: (environmentId?: KeyId) => queryKey("pipelines-cards", [environmentId]),
  environmentCards: (environmentId?: KeyId, ...rest: unknown[]) => queryKey("environment-cards", [environmentId], rest),
  cardDataV2: (cardUuid?: string) => queryKey("cardDataV2", [cardUuid]),
  cardData: (...rest: unknown[]) => queryKey("cardData", [], rest),
  cardHistory: (cardUuid?: string) => queryKey("cardHistory", [cardUuid]),
  cardComments: (cardId?: KeyId) => queryKey("cardComments", [cardId]),
  subtask: (parentCardId?: KeyId, ...rest: unknown[]) => queryKey("subtask", [parentCardId], rest),
  checklist: (parentCardId?: KeyId, ...rest: unknown[]) => queryKey("checklist", [parentCardId], rest),
  dashboardInfo: (...rest: unknown[]) => queryKey("dashboard-info", [], rest),
  // The environment's id is kept as text in this key.
  cardCreators: (scope?: "environment" | "enterprise", id?: KeyId) =>
    scope === "environment" && id !== undefined ? ["card-creators", scope, String(id)] : queryKey("card-creators", [scope, id]),
  inbox: (...rest: unknown[]) => queryKey("inbox", [], rest),
  folders: (enterpriseId?: KeyId, userId?: KeyId) => queryKey("folders", [enterpriseId, userId]),
  environments: (enterpriseId?: KeyId) => queryKey("environments", [enterpriseId]),
  environmentsByPermission: (minLevel?: string) => queryKey("environments-by-permission", [minLevel]),
  folderById: (enterpriseId?: KeyId, userId?: KeyId, folderId?: KeyId) => queryKey("folder-by-id", [enterpriseId, userId, folderId]),
  tags: (environmentId?: KeyId) => queryKey("tags", [environmentId]),
  environmentViews: (environmentId?: KeyId) => queryKey("environmentViews", [environmentId]),
  environmentDefaultFilter: (environmentId?: KeyId) => queryKey("environment-default-filter", [environmentId]),
  userSessionFilters: (environmentId?: KeyId) => queryKey("user-session-filters", [environmentId]),
  boardEnvironmentTags: (environmentId?: KeyId) => queryKey("board-environment-tags", [environmentId]),
  environmentInputs: (environmentId?: KeyId) => queryKey("environment-inputs", [environmentId]),
  environmentSharedCardsPreview: (environmentId?: KeyId) => queryKey("environment-shared-cards-preview", [environmentId]),
  enterprises: (userId?: KeyId) => queryKey("enterprises", [userId]),
  chats: (enterpriseId?: KeyId) => queryKey("chats", [enterpriseId]),
  chatMessages: (chatId?: KeyId) => queryKey("chat-messages", [chatId]),
  notes: (...rest: unknown[]) => queryKey("notes", [], rest),
  notifications: (...rest: unknown[]) => queryKey("notifications", [], rest),
  notificationPreferences: () => queryKey("notification-preferences"),
  notificationChannels: () => queryKey("notification-channels"),
  invites: (userId?: KeyId) => queryKey("invites", [userId]),
  role: (enterpriseId?: KeyId) => (enterpriseId === undefined ? ["role"] : ["role", String(enterpriseId)]),
  // The environment's id is kept as text in this key; a missing id is the empty text.
  environmentMembers: (environmentId?: KeyId | null) => ["environment-members", environmentId === undefined || environmentId === null ? "" : String(environmentId)],
  user: () => queryKey("user", []),
  lang: () => queryKey("lang", []),
  theme: () => queryKey("theme", []),
} satisfies Record<string, (...args: never[]) => QueryKey>;
