// Mirrors server answers into the local tables. A row holding a local change (dirty or
// deleted) keeps it; rows that did not change are not written again.

import type { Table } from "dexie";
import { toServerId } from "./ids";
import { offlineDb } from "./offlineDb";
import { mergeServerRow, rowChanged, type LocalRow, type ServerRow } from "./rowStamps";
import { reportStoreFailure } from "./storeFailures";

/** The server rows with a server id, the last one winning when an id comes twice. */
function byServerId(rows: readonly ServerRow[]): Map<number, ServerRow> {
  const rowsById = new Map<number, ServerRow>();
  for (const row of rows) {
    const id = toServerId(row.id);
    if (id !== null) rowsById.set(id, row);
  }
  return rowsById;
}

/**
 * Merges server rows into a table. Runs in one read-write transaction, so a local change
 * written meanwhile is never overwritten by what was read before it.
 */
export async function mirrorRows(table: Table<LocalRow, string>, serverRows: readonly ServerRow[], now = Date.now()): Promise<void> {
  const incoming = byServerId(serverRows);
  if (incoming.size === 0) return;
  await offlineDb.transaction("rw", table, async () => {
    const localRows = await table.where("serverId").anyOf([...incoming.keys()]).toArray();
    const localById = new Map(localRows.map((row) => [row.serverId, row]));
    const changed: LocalRow[] = [];
    for (const [id, server] of incoming) {
      const local = localById.get(id);
      const merged = mergeServerRow(local, server, now);
      if (merged && rowChanged(local, server)) changed.push(merged);
    }
    if (changed.length > 0) await table.bulkPut(changed);
  });
}

/** Runs a mirror write in the background; a failure is reported, never thrown at the caller. */
function inBackground(operation: string, write: () => Promise<void>): void {
  void write().catch((error: unknown) => reportStoreFailure(operation, error));
}

export function mirrorEnvironments(list: readonly ServerRow[]): void {
  inBackground("mirrorEnvironments", () => mirrorRows(offlineDb.environments, list));
}

export function mirrorColumns(environmentId: number, columns: readonly ServerRow[]): void {
  const rows = columns.map((column) => ({ environment_id: environmentId, ...column }));
  inBackground("mirrorColumns", () => mirrorRows(offlineDb.pipelines, rows));
}

export interface ColumnPageContext {
  pipelineId?: number;
  environmentId?: number;
}

/** One card item of a column page: the link fields and the nested card. */
export interface ColumnCardItem {
  card_pivot_id?: number;
  card_id?: number;
  pipeline_id?: number;
  environment_id?: number;
  default_environment?: unknown;
  sort_card?: unknown;
  client_key?: string;
  card?: ServerRow;
}

function linkRow(item: ColumnCardItem, context: ColumnPageContext): ServerRow | null {
  const pipelineId = item.pipeline_id ?? context.pipelineId;
  if (item.card_pivot_id === undefined || pipelineId === undefined) return null;
  const link: ServerRow = {
    id: item.card_pivot_id,
    card_id: item.card_id ?? item.card?.id ?? 0,
    pipeline_id: pipelineId,
    environment_id: item.environment_id ?? context.environmentId ?? 0,
    default_environment: item.default_environment ?? 0,
    sort_card: item.sort_card ?? 0,
  };
  if (item.client_key !== undefined) link.client_key = item.client_key;
  return link;
}

export function mirrorColumnCards(context: ColumnPageContext, items: readonly ColumnCardItem[]): void {
  const cards: ServerRow[] = [];
  for (const { card } of items) if (card?.id !== undefined) cards.push(card);
  const links = items.map((item) => linkRow(item, context)).filter((link): link is ServerRow => link !== null);
  inBackground("mirrorColumnCards", () =>
    offlineDb.transaction("rw", offlineDb.cards, offlineDb.cardPivots, async () => {
      await mirrorRows(offlineDb.cards, cards);
      await mirrorRows(offlineDb.cardPivots, links);
    }),
  );
}

/** Keeps a card-detail answer whole in cardDetails and its card in cards. */
export function mirrorCardDetail(answer: { card?: ServerRow } | null | undefined): void {
  const card = answer?.card;
  if (!card || typeof card.id !== "number" || typeof card.uuid !== "string") return;
  const detail: ServerRow = { id: card.id, uuid: card.uuid, payload: answer };
  inBackground("mirrorCardDetail", () =>
    offlineDb.transaction("rw", offlineDb.cards, offlineDb.cardDetails, async () => {
      await mirrorRows(offlineDb.cardDetails, [detail]);
      await mirrorRows(offlineDb.cards, [card]);
    }),
  );
}
