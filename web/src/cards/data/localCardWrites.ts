// Local changes to a card row made before its action is enqueued. Each answers the row
// as it was (without stamps) for the action's previous state, or null when there is no
// such row or the store failed.

import { offlineDb } from "../../offline/offlineDb";
import { stripStamps, type LocalRow, type ServerRow } from "../../offline/rowStamps";
import { reportStoreFailure } from "../../offline/storeFailures";

async function rewriteCard(
  operation: string,
  find: () => Promise<LocalRow | undefined>,
  change: (row: LocalRow) => LocalRow,
): Promise<ServerRow | null> {
  try {
    return await offlineDb.transaction("rw", offlineDb.cards, async () => {
      const row = await find();
      if (!row) return null;
      await offlineDb.cards.put(change(row));
      return stripStamps(row);
    });
  } catch (error) {
    reportStoreFailure(operation, error);
    return null;
  }
}

const byServerId = (serverId: number) => () => offlineDb.cards.where("serverId").equals(serverId).first();

export function markCardDeletedLocally(serverId: number): Promise<ServerRow | null> {
  return rewriteCard("markCardDeletedLocally", byServerId(serverId), (row) => ({
    ...row,
    deleted: 1,
    dirty: 1,
    updatedAt: Date.now(),
  }));
}

const bySomeId = (serverId: number | null | undefined, uuid?: string) =>
  serverId !== null && serverId !== undefined
    ? byServerId(serverId)
    : () => (uuid ? offlineDb.cards.where("uuid").equals(uuid).first() : Promise.resolve(undefined));

const changed = (change: (row: ServerRow) => ServerRow) => (row: LocalRow): LocalRow => ({ ...row, ...stripStamps(change(stripStamps(row))), dirty: 1, updatedAt: Date.now() });

export function patchCardLocally(serverId: number | null | undefined, patch: ServerRow, uuid?: string): Promise<ServerRow | null> {
  return rewriteCard("patchCardLocally", bySomeId(serverId, uuid), changed(() => patch));
}

/** As `patchCardLocally`, with the new fields worked out from the stored row. */
export function changeCardLocally(serverId: number | null | undefined, change: (row: ServerRow) => ServerRow, uuid?: string): Promise<ServerRow | null> {
  return rewriteCard("changeCardLocally", bySomeId(serverId, uuid), changed(change));
}

/** Puts a card row back as `rewriteCard` answered it, with its stamps kept and no unconfirmed change. */
export async function restoreCardLocally(previous: ServerRow): Promise<void> {
  const find = typeof previous.uuid === "string" ? () => offlineDb.cards.where("uuid").equals(previous.uuid as string).first() : byServerId(Number(previous.id));
  await rewriteCard("restoreCardLocally", find, (row) => ({ ...stripStamps(previous), localId: row.localId, serverId: row.serverId, syncedAt: row.syncedAt, dirty: 0, deleted: 0, updatedAt: Date.now() }));
}

/** A card created on this device whose create did not go through: its row goes, if one was stored. */
export async function removeCreatedCardLocally(uuid: string): Promise<void> {
  try {
    await offlineDb.cards.where("uuid").equals(uuid).delete();
  } catch (error) {
    reportStoreFailure("removeCreatedCardLocally", error);
  }
}
