// The tables of the local database "oxel", declared once. The stored index lists and
// every schema version are derived from this registry, so a table is added here only.

export type TableScope = "system" | "domain" | "session";

export interface TableDefinition {
  name: TableName;
  scope: TableScope;
  primaryKey: string;
  indexes: readonly string[];
  /** The schema version that introduced the table. */
  since: number;
  doc: string;
}

export type TableName =
  | "queryCache"
  | "uploadTasks"
  | "uploadBlobs"
  | "environments"
  | "pipelines"
  | "cards"
  | "syncState"
  | "pendingActions"
  | "cardDetails"
  | "cardPivots";

export type DomainTableName = "environments" | "pipelines" | "cards" | "cardDetails" | "cardPivots";

export const SCHEMA_VERSION = 4;

/** Indexes every domain table carries for its row stamps. */
const STAMP_INDEXES = ["serverId", "dirty", "deleted", "syncedAt"] as const;

export const TABLES: readonly TableDefinition[] = [
  {
    name: "queryCache",
    scope: "system",
    primaryKey: "key",
    indexes: [],
    since: 1,
    doc: "The persisted query cache, one row per persister key.",
  },
  {
    name: "uploadTasks",
    scope: "system",
    primaryKey: "id",
    indexes: ["status", "createdAt"],
    since: 1,
    doc: "Reserved for upload metadata kept apart from the bytes; the upload queue keeps its records in its own database.",
  },
  {
    name: "uploadBlobs",
    scope: "system",
    primaryKey: "id",
    indexes: [],
    since: 1,
    doc: "Reserved for the bytes of large resumable uploads.",
  },
  {
    name: "environments",
    scope: "domain",
    primaryKey: "localId",
    indexes: ["uuid", "enterprise_id"],
    since: 1,
    doc: "Environments; routes address them by uuid.",
  },
  {
    name: "pipelines",
    scope: "domain",
    primaryKey: "localId",
    indexes: ["environment_id", "[environment_id+sort]"],
    since: 1,
    doc: "Columns; the compound index gives the columns of one environment in display order.",
  },
  {
    name: "cards",
    scope: "domain",
    primaryKey: "localId",
    indexes: ["uuid", "parent_card_id"],
    since: 1,
    doc: "Cards in the shape of the list answers, without their column link; subtasks are found by parent.",
  },
  {
    name: "syncState",
    scope: "session",
    primaryKey: "key",
    indexes: [],
    since: 4,
    doc: "The synchronisation cursor, written in the same transaction as the rows it describes.",
  },
  {
    name: "pendingActions",
    scope: "session",
    primaryKey: "id",
    indexes: ["chainKey", "status", "seq", "[chainKey+seq]", "[status+seq]"],
    since: 3,
    doc: "The queue of unconfirmed user actions, in seq order.",
  },
  {
    name: "cardDetails",
    scope: "domain",
    primaryKey: "localId",
    indexes: ["uuid"],
    since: 2,
    doc: "Whole card-detail answers, kept apart so that a list refresh never wipes a full description.",
  },
  {
    name: "cardPivots",
    scope: "domain",
    primaryKey: "localId",
    indexes: ["card_id", "pipeline_id", "environment_id", "[pipeline_id+sort_card]", "client_key"],
    since: 1,
    doc: "Links of cards to columns; the order within a column lives on the link.",
  },
];

/** The stored index list of a table: primary key, declared indexes, then the stamp indexes of domain tables. */
export function storedIndexes(table: TableDefinition): string[] {
  const candidates = [...table.indexes, ...(table.scope === "domain" ? STAMP_INDEXES : [])];
  const listed: string[] = [table.primaryKey];
  for (const index of candidates) {
    if (!listed.includes(index)) listed.push(index);
  }
  return listed;
}

/** The stores of schema version `version`, in the notation of the database wrapper. */
export function storesOfVersion(version: number): Record<string, string> {
  const stores: Record<string, string> = {};
  for (const table of TABLES) {
    if (table.since <= version) stores[table.name] = storedIndexes(table).join(",");
  }
  return stores;
}

export function tablesOfScope(scope: TableScope): TableDefinition[] {
  return TABLES.filter((table) => table.scope === scope);
}

export function tableDefinition(name: string): TableDefinition | undefined {
  return TABLES.find((table) => table.name === name);
}
