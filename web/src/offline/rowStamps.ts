// The stamps every mirrored row carries, and the pure rules that decide what a row
// becomes when server data or a confirmation arrives. A row that is dirty or deleted
// holds the user's unconfirmed change and is never replaced by server data.

import { toServerId } from "./ids";
import { newUuid } from "../core/uuid";

export type Flag = 0 | 1;

export interface RowStamps {
  localId: string;
  serverId: number | null;
  dirty: Flag;
  deleted: Flag;
  syncedAt: number | null;
  updatedAt: number;
}

/** A row as the server sends it: snake_case fields, `id` among them. */
export type ServerRow = Record<string, unknown>;

export type LocalRow = ServerRow & RowStamps;

const STAMP_NAMES: ReadonlySet<string> = new Set(["localId", "serverId", "dirty", "deleted", "syncedAt", "updatedAt"]);

export function fromServerRow(row: ServerRow, now = Date.now()): LocalRow {
  return { ...row, localId: newUuid(), serverId: toServerId(row.id), dirty: 0, deleted: 0, syncedAt: now, updatedAt: now };
}

export function newLocalRow(row: ServerRow, now = Date.now()): LocalRow {
  return { ...row, localId: newUuid(), serverId: null, dirty: 1, deleted: 0, syncedAt: null, updatedAt: now };
}

export function confirmRow(row: LocalRow, serverId: number, now = Date.now()): LocalRow {
  return { ...row, serverId, syncedAt: now, dirty: 0 };
}

export function stripStamps(row: ServerRow): ServerRow {
  return Object.fromEntries(Object.entries(row).filter(([field]) => !STAMP_NAMES.has(field)));
}

export function holdsLocalChange(row: LocalRow): boolean {
  return row.dirty === 1 || row.deleted === 1;
}

/** The row to store for a server row, or null when the local row must win. */
export function mergeServerRow(local: LocalRow | undefined, server: ServerRow, now = Date.now()): LocalRow | null {
  if (!local) return fromServerRow(server, now);
  if (holdsLocalChange(local)) return null;
  return {
    ...local,
    ...server,
    localId: local.localId,
    serverId: toServerId(server.id),
    syncedAt: now,
    dirty: 0,
    deleted: 0,
    updatedAt: now,
  };
}

function sameValue(a: unknown, b: unknown): boolean {
  return a === b || JSON.stringify(a) === JSON.stringify(b);
}

/** True when storing the server row would change something the local row holds. */
export function rowChanged(local: LocalRow | undefined, server: ServerRow): boolean {
  if (!local) return true;
  return Object.keys(server).some((field) => !sameValue(local[field], server[field]));
}
