// What the pages read from the local tables when the server cannot be reached. Deleted
// rows are never returned and every row comes without its stamps. A missing argument
// or a failing store answers the empty value (the failure is reported).

import { Dexie } from "dexie";
import { offlineDb } from "./offlineDb";
import { stripStamps, type LocalRow, type ServerRow } from "./rowStamps";
import { tablesOfScope, type DomainTableName } from "./schema";
import { reportStoreFailure } from "./storeFailures";

type Id = number | string | null | undefined;

async function readOr<T>(operation: string, empty: T, read: () => Promise<T>): Promise<T> {
  try {
    return await read();
  } catch (error) {
    reportStoreFailure(operation, error);
    return empty;
  }
}

const present = (row: LocalRow) => row.deleted !== 1;
const isSet = <T>(value: T | null | undefined | ""): value is T => value !== null && value !== undefined && value !== "";

function rowsOfServerIds(table: DomainTableName, ids: readonly unknown[]): Promise<LocalRow[]> {
  const keys = ids.filter((id): id is number => typeof id === "number");
  return offlineDb[table].where("serverId").anyOf(keys).toArray();
}

export interface LocalColumnItem {
  card_pivot_id: unknown;
  card_id: unknown;
  pipeline_id: unknown;
  environment_id: unknown;
  default_environment: unknown;
  sort_card: unknown;
  client_key?: unknown;
  card: ServerRow;
}

/** The links of a column in `sort_card` order, joined with their cards. */
export function readColumnFromLocal(pipelineId: Id, limit?: number): Promise<LocalColumnItem[]> {
  if (!isSet(pipelineId)) return Promise.resolve([]);
  return readOr("readColumnFromLocal", [], async () => {
    let query = offlineDb.cardPivots.where("[pipeline_id+sort_card]").between([pipelineId, Dexie.minKey], [pipelineId, Dexie.maxKey]);
    if (limit !== undefined) query = query.limit(limit);
    const links = (await query.toArray()).filter(present);
    const cards = await rowsOfServerIds("cards", links.map((link) => link.card_id));
    const cardById = new Map(cards.filter(present).map((card) => [card.serverId, card]));
    return links.flatMap((link) => {
      const card = typeof link.card_id === "number" ? cardById.get(link.card_id) : undefined;
      if (!card) return [];
      const item: LocalColumnItem = {
        card_pivot_id: link.serverId ?? link.id,
        card_id: link.card_id,
        pipeline_id: link.pipeline_id,
        environment_id: link.environment_id,
        default_environment: link.default_environment,
        sort_card: link.sort_card,
        card: stripStamps(card),
      };
      if (isSet(link.client_key)) item.client_key = link.client_key;
      return [item];
    });
  });
}

/** The number of links of a column, deleted ones included. */
export function countColumnFromLocal(pipelineId: Id): Promise<number> {
  if (!isSet(pipelineId)) return Promise.resolve(0);
  return readOr("countColumnFromLocal", 0, () => offlineDb.cardPivots.where("pipeline_id").equals(pipelineId).count());
}

export function readColumnsFromLocal(environmentId: Id): Promise<ServerRow[]> {
  if (!isSet(environmentId)) return Promise.resolve([]);
  return readOr("readColumnsFromLocal", [], async () => {
    const rows = await offlineDb.pipelines
      .where("[environment_id+sort]")
      .between([environmentId, Dexie.minKey], [environmentId, Dexie.maxKey])
      .toArray();
    return rows.filter(present).map(stripStamps);
  });
}

/** Columns created locally before their environment had a server id. */
export function readColumnsByEnvironmentUuid(environmentUuid: string | null | undefined): Promise<ServerRow[]> {
  if (!isSet(environmentUuid)) return Promise.resolve([]);
  return readOr("readColumnsByEnvironmentUuid", [], async () => {
    const rows = await offlineDb.pipelines.filter((row) => row.environment_uuid === environmentUuid && present(row)).toArray();
    const sortOf = (row: LocalRow) => Number(row.sort ?? 0) || 0;
    return rows.sort((a, b) => sortOf(a) - sortOf(b)).map(stripStamps);
  });
}

export function readEnvironmentsFromLocal(enterpriseId: Id): Promise<ServerRow[]> {
  if (!isSet(enterpriseId)) return Promise.resolve([]);
  return readOr("readEnvironmentsFromLocal", [], async () => {
    const rows = await offlineDb.environments.where("enterprise_id").equals(enterpriseId).toArray();
    return rows.filter(present).map(stripStamps);
  });
}

export function readEnvironmentFromLocal(environmentUuid: string | null | undefined): Promise<ServerRow | null> {
  if (!isSet(environmentUuid)) return Promise.resolve(null);
  return readOr("readEnvironmentFromLocal", null, async () => {
    const rows = await offlineDb.environments.where("uuid").equals(environmentUuid).toArray();
    const row = rows.find(present);
    return row ? stripStamps(row) : null;
  });
}

export function readCardDetailFromLocal(cardUuid: string | null | undefined): Promise<unknown> {
  if (!isSet(cardUuid)) return Promise.resolve(null);
  return readOr("readCardDetailFromLocal", null, async () => {
    const rows = await offlineDb.cardDetails.where("uuid").equals(cardUuid).toArray();
    return rows.find(present)?.payload ?? null;
  });
}

/** The environment's cards whose date field (its first ten characters) lies in [from, to). */
export function readCardsDueFromLocal(environmentId: Id, from: string, to: string, field = "due_date"): Promise<ServerRow[]> {
  if (!isSet(environmentId)) return Promise.resolve([]);
  return readOr("readCardsDueFromLocal", [], async () => {
    const links = await offlineDb.cardPivots.where("environment_id").equals(environmentId).toArray();
    const cardIds = [...new Set(links.filter(present).map((link) => link.card_id))];
    const cards = await rowsOfServerIds("cards", cardIds);
    return cards
      .filter((card) => {
        const value = card[field];
        if (!present(card) || typeof value !== "string") return false;
        const day = value.slice(0, 10);
        return day >= from && day < to;
      })
      .map(stripStamps);
  });
}

/** The rows holding unconfirmed local changes, by table; tables without any are left out. */
export function listLocalWrites(): Promise<Record<string, ServerRow[]>> {
  return readOr("listLocalWrites", {}, async () => {
    const writes: Record<string, ServerRow[]> = {};
    for (const { name } of tablesOfScope("domain")) {
      const table = offlineDb[name as DomainTableName];
      const rows = new Map<string, LocalRow>();
      for (const row of await table.where("dirty").equals(1).toArray()) rows.set(row.localId, row);
      for (const row of await table.where("deleted").equals(1).toArray()) rows.set(row.localId, row);
      if (rows.size > 0) writes[name] = [...rows.values()];
    }
    return writes;
  });
}

export type LocalRowCounts = Partial<Record<DomainTableName, number>>;

export function countLocalRows(): Promise<LocalRowCounts> {
  return readOr<LocalRowCounts>("countLocalRows", {}, async () => ({
    environments: await offlineDb.environments.count(),
    pipelines: await offlineDb.pipelines.count(),
    cards: await offlineDb.cards.count(),
    cardPivots: await offlineDb.cardPivots.count(),
    cardDetails: await offlineDb.cardDetails.count(),
  }));
}
