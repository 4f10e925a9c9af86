// Writes a synchronisation answer into the local tables and moves the cursor, all in one
// read-write transaction: either every row and the cursor are written or nothing is.
// Rows holding a local change keep it; a deletion from the server removes the row even
// then.

import type { Table } from "dexie";
import { toServerId } from "./ids";
import { offlineDb } from "./offlineDb";
import { mergeServerRow, rowChanged, type LocalRow, type ServerRow } from "./rowStamps";
import type { DomainTableName } from "./schema";
import type { SyncChanges, TableChanges } from "./syncAnswer";
import { cursorRow } from "./syncCursor";

export interface ApplyCounters {
  gravados: number;
  apagados: number;
  ignoradosPorPendencia: number;
  apagadosDesconhecidos: number;
}

const noCounts = (): ApplyCounters => ({ gravados: 0, apagados: 0, ignoradosPorPendencia: 0, apagadosDesconhecidos: 0 });

/** Rows in a range this much larger than the ids asked for are read one id at a time instead. */
const RANGE_READ_SLACK = 4;

/**
 * The rows with these server ids. Ids that lie close together are read as one range in
 * a single request (reading id by id costs a round trip each); scattered ones one by one.
 */
async function rowsWithServerIds(table: Table<LocalRow, string>, ids: readonly number[]): Promise<LocalRow[]> {
  const wanted = new Set(ids);
  let lowest = Infinity;
  let highest = -Infinity;
  for (const id of wanted) {
    lowest = Math.min(lowest, id);
    highest = Math.max(highest, id);
  }
  const range = table.where("serverId").between(lowest, highest, true, true);
  if ((await range.count()) > RANGE_READ_SLACK * wanted.size) return table.where("serverId").anyOf([...wanted]).toArray();
  return (await range.toArray()).filter((row) => wanted.has(row.serverId as number));
}

async function upsertRows(table: Table<LocalRow, string>, rows: readonly ServerRow[], now: number, counts: ApplyCounters) {
  const incoming = new Map<number, ServerRow>();
  for (const row of rows) {
    const id = toServerId(row.id);
    if (id !== null) incoming.set(id, row);
  }
  if (incoming.size === 0) return;
  const local = new Map((await rowsWithServerIds(table, [...incoming.keys()])).map((row) => [row.serverId, row]));
  const kept: LocalRow[] = [];
  for (const [id, server] of incoming) {
    const held = local.get(id);
    const merged = mergeServerRow(held, server, now);
    if (!merged) counts.ignoradosPorPendencia += 1;
    else if (!held || rowChanged(held, server)) kept.push(merged);
  }
  if (kept.length > 0) await table.bulkPut(kept);
  counts.gravados += kept.length;
}

async function deleteRows(table: Table<LocalRow, string>, ids: readonly number[], counts: ApplyCounters) {
  const unique = [...new Set(ids)];
  if (unique.length === 0) return;
  const rows = await rowsWithServerIds(table, unique);
  const found = new Set(rows.map((row) => row.serverId));
  counts.apagadosDesconhecidos += unique.filter((id) => !found.has(id)).length;
  await table.bulkDelete(rows.map((row) => row.localId));
  counts.apagados += rows.length;
}

/** Applies the changes and stores `changes.seq` as the cursor; throws (and writes nothing) when any step fails. */
export async function applySyncChanges(changes: SyncChanges, now = Date.now()): Promise<ApplyCounters> {
  const entries = Object.entries(changes.porTabela) as [DomainTableName, TableChanges][];
  const tables = entries.map(([name]) => offlineDb.table<LocalRow, string>(name));
  const counts = noCounts();
  await offlineDb.transaction("rw", [...tables, offlineDb.syncState], async () => {
    for (const [index, [, table]] of entries.entries()) {
      await upsertRows(tables[index], table.upserted, now, counts);
      await deleteRows(tables[index], table.deletedIds, counts);
    }
    await offlineDb.syncState.put(cursorRow(changes.seq, now));
  });
  return counts;
}
