// The stored columns changed before their action is queued. Each change answers what it
// replaced, so that taking it back puts back only those fields; a row gone by then is left
// alone. A store failure is reported and changes nothing.

import { toServerId } from "../../offline/ids";
import { offlineDb } from "../../offline/offlineDb";
import { stripStamps, type LocalRow, type ServerRow } from "../../offline/rowStamps";
import { reportStoreFailure } from "../../offline/storeFailures";

export interface ColumnRef {
  id?: unknown;
  uuid?: unknown;
}

/** A stored column before a change: the whole row (without stamps) and the fields the change replaced. */
export interface StoredColumn {
  localId: string;
  row: ServerRow;
  replaced: Partial<LocalRow>;
  /** Whether the change marked the row as holding an unconfirmed change. */
  marked: boolean;
}

const table = () => offlineDb.pipelines;

/** By server id, else (a column still being created) by uuid; the columns table has no uuid index. */
async function findColumn(ref: ColumnRef): Promise<LocalRow | undefined> {
  const serverId = toServerId(ref.id);
  const byId = serverId === null ? undefined : await table().where("serverId").equals(serverId).first();
  if (byId || typeof ref.uuid !== "string") return byId;
  return table()
    .filter((row) => row.uuid === ref.uuid)
    .first();
}

function patched(row: LocalRow, patch: Partial<LocalRow>, marked: boolean): { next: LocalRow; before: StoredColumn } {
  const replaced = Object.fromEntries(Object.keys(patch).map((field) => [field, row[field]]));
  const next = { ...row, ...patch, ...(marked ? { dirty: 1 as const } : {}), updatedAt: Date.now() };
  return { next, before: { localId: row.localId, row: stripStamps(row), replaced, marked } };
}

async function storing(operation: string, write: () => Promise<StoredColumn[]>): Promise<StoredColumn[]> {
  try {
    return await offlineDb.transaction("rw", table(), write);
  } catch (error) {
    reportStoreFailure(operation, error);
    return [];
  }
}

/** Sets the column's fields (`deleted` among them for a delete); answers the row before, or null without one. */
export async function changeColumnLocally(ref: ColumnRef, patch: Partial<LocalRow>): Promise<StoredColumn | null> {
  const [before] = await storing("changeColumnLocally", async () => {
    const row = await findColumn(ref);
    if (!row) return [];
    const { next, before: kept } = patched(row, patch, true);
    await table().put(next);
    return [kept];
  });
  return before ?? null;
}

/** Stores the new `sort` of each column by server id; only the moved column is marked as changed (the others follow from it). */
export function sortColumnsLocally(movedId: number, sorts: ReadonlyMap<number, number>): Promise<StoredColumn[]> {
  return storing("sortColumnsLocally", async () => {
    const rows = await table().where("serverId").anyOf([...sorts.keys()]).toArray();
    const kept: StoredColumn[] = [];
    for (const row of rows) {
      const sort = sorts.get(row.serverId as number);
      if (sort === undefined || Number(row.sort) === sort) continue;
      const { next, before } = patched(row, { sort }, row.serverId === movedId);
      await table().put(next);
      kept.push(before);
    }
    return kept;
  });
}

/**
 * Puts the replaced fields back. A row the change marked no longer holds an unconfirmed
 * change, unless it has no server id yet (its create is still open).
 */
export async function restoreColumnsLocally(befores: readonly StoredColumn[]): Promise<void> {
  if (befores.length === 0) return;
  await storing("restoreColumnsLocally", async () => {
    for (const before of befores) {
      const row = await table().get(before.localId);
      if (!row) continue;
      const dirty = before.marked ? (row.serverId === null ? 1 : 0) : row.dirty;
      await table().put({ ...row, ...before.replaced, dirty, updatedAt: Date.now() });
    }
    return [];
  });
}
