// Reading the answer of GET /sync into changes by local table. An answer without a
// usable sequence or without resources asks for a full refetch; a resource that is
// malformed or has no local table is left out.

import type { ServerRow } from "./rowStamps";
import { tableForSyncResource } from "./queue/entityRegistry";
import type { DomainTableName } from "./schema";
import { isRecord } from "../kit/isRecord";

export interface TableChanges {
  upserted: ServerRow[];
  deletedIds: number[];
}

export interface SyncChanges {
  /** The server's sequence; 0 when the answer carried none that is usable. */
  seq: number;
  recargaCompleta: boolean;
  porTabela: Partial<Record<DomainTableName, TableChanges>>;
}

const FIXED_TABLES: Readonly<Record<string, DomainTableName>> = {
  cards: "cards",
  pipelines: "pipelines",
  card_pivots: "cardPivots",
};

type Fields = Record<string, unknown>;

/** A sequence number: a finite number above 0 (numeric text is read as a number), else 0. */
export function readSeq(value: unknown): number {
  if (typeof value !== "number" && typeof value !== "string") return 0;
  const seq = Number(value);
  return Number.isFinite(seq) && seq > 0 ? seq : 0;
}

const isDeletedId = (value: unknown): value is number => typeof value === "number" && Number.isFinite(value) && value > 0;

function tableChanges(resource: Fields): TableChanges {
  return {
    upserted: Array.isArray(resource.upserted) ? resource.upserted.filter(isRecord) : [],
    deletedIds: Array.isArray(resource.deleted) ? resource.deleted.filter(isDeletedId) : [],
  };
}

/** `body` is the whole answer body; its `data` object carries the changes. */
export function parseSyncAnswer(body: unknown): SyncChanges {
  const data = isRecord(body) && isRecord(body.data) ? body.data : {};
  const seq = readSeq(data.seq);
  const resources = isRecord(data.resources) ? data.resources : null;
  const porTabela: SyncChanges["porTabela"] = {};
  for (const [name, resource] of Object.entries(resources ?? {})) {
    const table = tableForSyncResource(name) ?? FIXED_TABLES[name];
    if (!table || !isRecord(resource)) continue;
    const changes = tableChanges(resource);
    const held = porTabela[table];
    porTabela[table] = held
      ? { upserted: [...held.upserted, ...changes.upserted], deletedIds: [...held.deletedIds, ...changes.deletedIds] }
      : changes;
  }
  return { seq, recargaCompleta: data.full_refetch_required === true || resources === null || seq === 0, porTabela };
}

export function hasChanges(changes: SyncChanges): boolean {
  return Object.values(changes.porTabela).some((table) => table.upserted.length > 0 || table.deletedIds.length > 0);
}
