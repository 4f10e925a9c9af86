// The drag-and-drop identifiers of the board (cards, columns, the gaps between cards and
// the column drop zones), how the drop candidates are ranked, where a dragged card lands
// and the board map once it has moved there.

import { entryCardId, type BoardEntry } from "../../../board/boardEntries";

export type BoardLists = ReadonlyMap<string, readonly BoardEntry[]>;
export type Placement = "gap" | "empty" | "collapsed" | "top" | "bottom" | "card";
type Zone = Exclude<Placement, "gap" | "card">;

export const cardDragId = (cardId: string | number) => `card-${cardId}`;
export const gapDropId = (index: number, columnKey: string) => `drop-gap-${index}-${columnKey}`;
export const zoneDropId = (zone: Zone, columnKey: string) => `drop-${zone}-${columnKey}`;

const GAP_PATTERN = /^drop-gap-(\d+)-(col-.+)$/;
const ZONE_PATTERN = /^drop-(top|bottom|empty|collapsed)-(col-.+)$/;
const CARD_PATTERN = /^card-(.+)$/;

/** A drop zone's column and placement (and a gap's index), or null for any other id. */
export function parseDropZone(id: string): { columnKey: string; placement: Placement; gapIndex?: number } | null {
  const gap = GAP_PATTERN.exec(id);
  if (gap) return { columnKey: gap[2], placement: "gap", gapIndex: Number(gap[1]) };
  const zone = ZONE_PATTERN.exec(id);
  return zone ? { columnKey: zone[2], placement: zone[1] as Zone } : null;
}

export const cardIdOfDragId = (id: string): string | null => CARD_PATTERN.exec(id)?.[1] ?? null;

/** The rank of a candidate's kind: gaps first, then cards, other drop zones, columns, anything else. */
function kindRank(id: string): number {
  if (GAP_PATTERN.test(id)) return 0;
  if (CARD_PATTERN.test(id)) return 1;
  if (ZONE_PATTERN.test(id)) return 2;
  if (id.startsWith("col-")) return 3;
  return 10;
}

export interface Candidate {
  id: string;
  value: number;
}

/** Candidates by kind, then by value, larger first. */
export function rankCandidates<T extends Candidate>(candidates: readonly T[]): T[] {
  return [...candidates].sort((a, b) => kindRank(a.id) - kindRank(b.id) || b.value - a.value);
}

export interface ResolvedTarget {
  columnKey: string;
  placement: Placement;
  index: number;
}

const sameId = (entry: BoardEntry, cardId: string) => entryCardId(entry) === cardId;

/** The column holding the card: the index's answer when it is right, else a scan. */
export function columnHolding(lists: BoardLists, cardId: string, indexed?: string): string | undefined {
  if (indexed !== undefined && lists.get(indexed)?.some((entry) => sameId(entry, cardId))) return indexed;
  for (const [key, list] of lists) if (list.some((entry) => sameId(entry, cardId))) return key;
  return undefined;
}

const clamp = (value: number, high: number) => Math.max(0, Math.min(value, high));

interface Resolution {
  overId: string;
  cardId: string;
  lists: BoardLists;
  /** The map as it stood when the drag started. */
  startLists?: BoardLists;
  columnOf?: (cardId: string) => string | undefined;
}

/** Where the dragged card lands over `overId`, or null when that is no target. */
export function resolveTarget({ overId, cardId, lists, startLists, columnOf }: Resolution): ResolvedTarget | null {
  const from = columnHolding(lists, cardId, columnOf?.(cardId));
  const zone = parseDropZone(overId);
  if (zone) {
    const list = lists.get(zone.columnKey) ?? [];
    const base = list.filter((entry) => !sameId(entry, cardId));
    let index = 0;
    if (zone.placement === "gap") {
      const gap = zone.gapIndex ?? 0;
      const sourceIndex = from === zone.columnKey ? list.findIndex((entry) => sameId(entry, cardId)) : -1;
      index = sourceIndex >= 0 && sourceIndex < gap ? gap - 1 : gap;
    } else if (zone.placement === "bottom") index = base.length;
    return { columnKey: zone.columnKey, placement: zone.placement, index: clamp(index, base.length) };
  }
  const overCard = cardIdOfDragId(overId);
  if (overCard === null) return null;
  const columnKey = columnHolding(lists, overCard, columnOf?.(overCard));
  if (columnKey === undefined) return null;
  const list = lists.get(columnKey) ?? [];
  if (overCard === cardId || columnKey === from) {
    const startList = startLists?.get(columnKey);
    const startIndex = startList?.findIndex((entry) => sameId(entry, overCard)) ?? -1;
    const index = startIndex >= 0 ? startIndex : list.findIndex((entry) => sameId(entry, overCard));
    return { columnKey, placement: "card", index };
  }
  const base = list.filter((entry) => !sameId(entry, cardId));
  return { columnKey, placement: "card", index: base.findIndex((entry) => sameId(entry, overCard)) };
}

export interface MoveResult {
  next: Map<string, readonly BoardEntry[]>;
  fromKey: string;
  toKey: string;
  finalIndex: number;
  changed: boolean;
}

/** The board map with the card moved to the target; null when the card is on no column. */
export function applyMove(lists: BoardLists, cardId: string, target: ResolvedTarget, columnOf?: (cardId: string) => string | undefined): MoveResult | null {
  const fromKey = columnHolding(lists, cardId, columnOf?.(cardId));
  if (fromKey === undefined) return null;
  const source = lists.get(fromKey) ?? [];
  const entry = source.find((item) => sameId(item, cardId)) as BoardEntry;
  const rest = source.filter((item) => item !== entry);
  const next = new Map(lists);
  const toKey = target.columnKey;
  const base = toKey === fromKey ? rest : (lists.get(toKey) ?? []);
  const at = clamp(target.index, base.length);
  const placed = [...base.slice(0, at), entry, ...base.slice(at)];
  if (toKey === fromKey) {
    const changed = placed.some((item, index) => item !== source[index]);
    if (changed) next.set(toKey, placed);
    return { next, fromKey, toKey, finalIndex: at, changed };
  }
  next.set(fromKey, rest);
  next.set(toKey, placed);
  return { next, fromKey, toKey, finalIndex: at, changed: true };
}

const createdTime = (entry: BoardEntry): number => {
  const time = Date.parse(String(entry.card.created_at ?? ""));
  return Number.isFinite(time) ? time : Number.MAX_SAFE_INTEGER;
};
const pivotNumber = (entry: BoardEntry) => Number(entry.card_pivot_id ?? entry.id) || 0;

/**
 * Where the card falls among the other cards by creation time (an unreadable time counts
 * as the largest), ties by pivot id, ascending or descending as the board's order.
 */
export function creationIndex(others: readonly BoardEntry[], card: BoardEntry, order: "asc" | "desc"): number {
  const sign = order === "desc" ? -1 : 1;
  const compare = (a: BoardEntry, b: BoardEntry) => (createdTime(a) - createdTime(b) || pivotNumber(a) - pivotNumber(b)) * sign;
  const index = others.findIndex((other) => compare(card, other) < 0);
  return index < 0 ? others.length : index;
}
