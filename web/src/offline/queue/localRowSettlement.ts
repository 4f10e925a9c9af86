// What a settled action does to the entity's local row: a confirmed chain clears the
// row's dirty flag, a failed action puts the row back as it was before.

import type { Table } from "dexie";
import { toServerId } from "../ids";
import { offlineDb } from "../offlineDb";
import type { LocalRow } from "../rowStamps";
import { tableDefinition } from "../schema";
import { reportStoreFailure } from "../storeFailures";
import { hasOpenActionInChain } from "./actionStore";
import { entityDefinition } from "./entityRegistry";
import type { PendingAction } from "./types";

function tableOf(entity: string): Table<LocalRow, string> | undefined {
  const name = entityDefinition(entity)?.table;
  return name ? offlineDb[name] : undefined;
}

function deleteByUuid(table: Table<LocalRow, string>, uuid: string): Promise<number> {
  const indexed = tableDefinition(table.name)?.indexes.includes("uuid") ?? false;
  return indexed ? table.where("uuid").equals(uuid).delete() : table.filter((row) => row.uuid === uuid).delete();
}

/** Rolls the local row back: a create's row is removed, any other row gets the action's previous state. */
export async function rollbackLocalRow(action: PendingAction): Promise<void> {
  const table = tableOf(action.entity);
  if (!table) return;
  try {
    if (action.type === "create") {
      await deleteByUuid(table, action.entityId);
      return;
    }
    const previous = action.previousState;
    const serverId = toServerId(action.entityId);
    if (!previous || serverId === null) return;
    await offlineDb.transaction("rw", table, async () => {
      const row = await table.where("serverId").equals(serverId).first();
      if (!row) return;
      const stamps = { localId: row.localId, serverId: row.serverId, syncedAt: row.syncedAt };
      await table.put({ ...previous, ...stamps, dirty: 0, deleted: 0, updatedAt: Date.now() });
    });
  } catch (error) {
    reportStoreFailure(`rollback:${table.name}`, error);
  }
}

const dirtyRow = (table: Table<LocalRow, string>, serverId: number) =>
  table.where("serverId").equals(serverId).and((row) => row.dirty === 1).first();

/** After a success that left nothing open in the chain, the row's unconfirmed-change flag is cleared. */
export async function cleanLocalRow(action: PendingAction): Promise<void> {
  const table = tableOf(action.entity);
  const serverId = toServerId(action.entityId);
  if (!table || action.type === "create" || serverId === null) return;
  try {
    // a read-only look first: a confirmation whose row is not dirty needs no write transaction
    if (!(await dirtyRow(table, serverId))) return;
    await offlineDb.transaction("rw", table, offlineDb.pendingActions, async () => {
      const row = await dirtyRow(table, serverId);
      if (!row || (await hasOpenActionInChain(action.chainKey))) return;
      await table.put({ ...row, dirty: 0 });
    });
  } catch (error) {
    reportStoreFailure(`clean:${table.name}`, error);
  }
}
