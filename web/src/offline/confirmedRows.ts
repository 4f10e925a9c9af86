// Local rows of creates and links made on this device, confirmed with what the server
// answered: merged over the local row (which learns its server id), or stored anew.

import type { Table } from "dexie";
import { toServerId } from "./ids";
import { offlineDb } from "./offlineDb";
import { confirmRow, fromServerRow, type LocalRow, type ServerRow } from "./rowStamps";
import { reportStoreFailure } from "./storeFailures";

type Find = (table: Table<LocalRow, string>) => Promise<LocalRow | undefined>;

async function confirmLocalRow(operation: string, table: Table<LocalRow, string>, find: Find, server: ServerRow): Promise<void> {
  const serverId = toServerId(server.id);
  if (serverId === null) return;
  try {
    await offlineDb.transaction("rw", table, async () => {
      const local = (await find(table)) ?? (await table.where("serverId").equals(serverId).first());
      await table.put(local ? { ...confirmRow({ ...local, ...server }, serverId), updatedAt: Date.now() } : fromServerRow(server));
    });
  } catch (error) {
    reportStoreFailure(operation, error);
  }
}

/** The card's fields as the cards table keeps them: without its links and lists. */
const CARD_LIST_FIELDS = ["card_pivots", "card_pivots_filtered", "history", "comments", "content_inputs"];

export function confirmLocalCard(card: ServerRow): Promise<void> {
  const row = Object.fromEntries(Object.entries(card).filter(([field]) => !CARD_LIST_FIELDS.includes(field)));
  const uuid = typeof card.uuid === "string" ? card.uuid : null;
  return confirmLocalRow("confirmLocalCard", offlineDb.cards, (table) => (uuid ? table.where("uuid").equals(uuid).first() : Promise.resolve(undefined)), row);
}

/** The columns table has no uuid index: the few local columns are looked through. */
export function confirmLocalColumn(column: ServerRow): Promise<void> {
  return confirmLocalRow("confirmLocalColumn", offlineDb.pipelines, (table) => table.filter((row) => row.uuid === column.uuid).first(), column);
}

export function confirmLocalCardPivot(link: ServerRow): Promise<void> {
  const sameLink = (row: LocalRow) => row.environment_id === link.environment_id;
  return confirmLocalRow("confirmLocalCardPivot", offlineDb.cardPivots, (table) => table.where("card_id").equals(link.card_id as number).and(sameLink).first(), link);
}

export function confirmLocalEnvironment(environment: ServerRow): Promise<void> {
  const uuid = typeof environment.uuid === "string" ? environment.uuid : null;
  const find: Find = (table) => (uuid ? table.where("uuid").equals(uuid).first() : Promise.resolve(undefined));
  return confirmLocalRow("confirmLocalEnvironment", offlineDb.environments, find, environment);
}
