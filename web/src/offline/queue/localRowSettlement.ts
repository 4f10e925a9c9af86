// What a settled action does to the entity's local row: a confirmed chain clears the
// row's dirty flag, a failed action puts the row back as it was before.

import type { Table } from "dexie";
import { groupCommit } from "../groupCommit";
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

const dirtyRows = (table: Table<LocalRow, string>, serverIds: readonly number[]) =>
  table
    .where("serverId")
    .anyOf([...serverIds])
    .and((row) => row.dirty === 1)
    .toArray();

/** Clears the unconfirmed-change flag of the dirty rows whose chain has nothing open left. */
async function cleanRowsOf(table: Table<LocalRow, string>, heads: ReadonlyMap<number, PendingAction>): Promise<void> {
  const serverIds = [...heads.keys()];
  try {
    // a read-only look first: confirmations whose rows are not dirty need no write transaction
    if ((await dirtyRows(table, serverIds)).length === 0) return;
    await offlineDb.transaction("rw", table, offlineDb.pendingActions, async () => {
      for (const row of await dirtyRows(table, serverIds)) {
        const head = row.serverId === null ? undefined : heads.get(row.serverId);
        if (!head || (await hasOpenActionInChain(head.chainKey))) continue;
        await table.put({ ...row, dirty: 0 });
      }
    });
  } catch (error) {
    reportStoreFailure(`clean:${table.name}`, error);
  }
}

/** One look per table for every success of a batch. */
async function cleanLocalRows(actions: readonly PendingAction[]): Promise<void> {
  const byTable = new Map<Table<LocalRow, string>, Map<number, PendingAction>>();
  for (const action of actions) {
    const table = tableOf(action.entity);
    const serverId = toServerId(action.entityId);
    if (!table || action.type === "create" || serverId === null) continue;
    const heads = byTable.get(table) ?? new Map<number, PendingAction>();
    heads.set(serverId, action);
    byTable.set(table, heads);
  }
  for (const [table, heads] of byTable) await cleanRowsOf(table, heads);
}

/**
 * After a success that left nothing open in the chain, the row's unconfirmed-change flag is
 * cleared. The successes settled together are looked at together.
 */
export const cleanLocalRow = groupCommit(cleanLocalRows);
