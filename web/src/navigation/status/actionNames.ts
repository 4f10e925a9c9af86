// The names a failed action is described with: the payload's own title or name, else the
// row's name in the offline store (columns in "pipelines", everything else in "cards").

import type { Table } from "dexie";
import { toServerId } from "../../offline/ids";
import { offlineDb } from "../../offline/offlineDb";
import type { PendingAction } from "../../offline/actionQueue";
import type { LocalRow } from "../../offline/rowStamps";
import { actionKindOf, actionOpOf, changedCardFields, type SentenceNames } from "./failedActionTexts";

const trimmedText = (value: unknown): string | null => (typeof value === "string" && value.trim() !== "" ? value.trim() : null);

const looksLikeUuid = (id: string) => id.includes("-") && id.length >= 30;

const rowName = (row: LocalRow | undefined): string | null => (row ? (trimmedText(row.title) ?? trimmedText(row.name)) : null);

/** By uuid for a uuid-like id, else by server id; the columns' table has no uuid index and is scanned. */
async function findRow(table: Table<LocalRow, string>, id: unknown, scanForUuid: boolean): Promise<LocalRow | undefined> {
  const text = typeof id === "number" ? String(id) : typeof id === "string" ? id : "";
  if (looksLikeUuid(text)) {
    return scanForUuid ? table.filter((row) => row.uuid === text).first() : table.where("uuid").equals(text).first();
  }
  const serverId = toServerId(text);
  return serverId === null ? undefined : table.where("serverId").equals(serverId).first();
}

async function storedName(table: Table<LocalRow, string>, id: unknown, scanForUuid: boolean): Promise<string | null> {
  try {
    return rowName(await findRow(table, id, scanForUuid));
  } catch {
    return null;
  }
}

export async function lookUpActionNames(action: PendingAction): Promise<SentenceNames> {
  const kind = actionKindOf(action.entity);
  const op = actionOpOf(action);
  const own = trimmedText(action.payload.title) ?? trimmedText(action.payload.name);
  const name =
    own ?? (kind === "column" ? await storedName(offlineDb.pipelines, action.entityId, true) : await storedName(offlineDb.cards, action.entityId, false));
  const columnName = kind === "card" && op === "create" ? await storedName(offlineDb.pipelines, action.payload.pipelineId, true) : null;
  const changedFields = kind === "card" && op === "update" ? changedCardFields(action) : [];
  return { name, columnName, changedFields };
}
