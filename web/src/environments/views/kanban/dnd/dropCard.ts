// Dropping a dragged card: the board map moved to the final target and written into the
// column queries, the custom-order and other-sort rules, the totals, the move of a card
// still being created shown and kept for later, and the snapshot put back when the move
// fails.

import type { QueryClient } from "@tanstack/react-query";
import { reshapePages } from "../../../../cards/cardCache";
import { entryCardId, type BoardEntry } from "../../../board/boardEntries";
import type { PageState } from "../../../board/boardMerge";
import type { BoardMemory } from "../../../board/boardMemory";
import { columnKey, type BoardView } from "../../../board/boardQueries";
import type { RememberedMove } from "../../../board/dragState";
import { applyMove, columnHolding, creationIndex, resolveTarget, type BoardLists } from "./dropTargets";
import type { CardMove } from "./useMoveCardMutation";

export const CARD_MISSING_AFTER_DRAG = "Card not found in destination after drag";

export interface DropTexts {
  customSortHint: string;
  moveFailed: string;
}

export interface DropDeps {
  memory: BoardMemory;
  view: BoardView;
  columnIdOf: (columnKey: string) => number | undefined;
  /** Writes column lists into their column queries. */
  writeColumns: (lists: BoardLists) => void;
  /** Starts the card move; rejects when it fails. */
  move: (move: CardMove) => Promise<unknown>;
  /** Shows the move in the cached answers without sending it (a card still being created). */
  show: (move: CardMove) => void;
  remember: (move: RememberedMove) => void;
  notify: { info: (text: string) => void; error: (text: string) => void };
  texts: DropTexts;
}

export interface DroppedCard {
  cardId: string;
  /** The board map when the drag started. */
  snapshot: BoardLists;
  overId: string | null;
}

export const isCustomOrder = (view: Pick<BoardView, "order" | "sortBy">) => view.order === "asc" && view.sortBy === "sort";

/** The pivot id of an entry: `card_pivot_id`, else the entry's id, else the card's first link's id. */
export function pivotIdOf(entry: BoardEntry): unknown {
  const links = entry.card.card_pivots;
  const first = Array.isArray(links) && typeof links[0] === "object" && links[0] !== null ? (links[0] as { id?: unknown }).id : undefined;
  return entry.card_pivot_id ?? entry.id ?? first;
}

/** A card still being created: a "temp-" uuid, or a pivot id that is a number but no integer. */
export function isTemporaryCard(entry: BoardEntry): boolean {
  const pivot = pivotIdOf(entry);
  return String(entry.card.uuid ?? "").startsWith("temp-") || (typeof pivot === "number" && !Number.isInteger(pivot));
}

/** The column lists written into their column queries, cut back into the pages they had. */
export function writeColumnLists(client: QueryClient, view: BoardView, columnIdOf: (key: string) => number | undefined, lists: BoardLists): void {
  for (const [key, list] of lists) {
    const columnId = columnIdOf(key);
    if (columnId === undefined) continue;
    client.setQueryData(columnKey(view, columnId), (data: unknown) => (data === undefined ? data : reshapePages(data, () => [...list])));
  }
}

function setLists(deps: DropDeps, lists: BoardLists): void {
  for (const [key, list] of lists) deps.memory.setCards(key, list);
  deps.writeColumns(lists);
}

/** Every column of the snapshot, and of the live map, back as the snapshot had it. */
export function restoreSnapshot(deps: DropDeps, snapshot: BoardLists): void {
  const lists = new Map(snapshot);
  for (const key of deps.memory.allLists().keys()) if (!lists.has(key)) lists.set(key, []);
  setLists(deps, lists);
}

const changedLists = (next: BoardLists, keys: readonly string[]) => new Map(keys.map((key) => [key, next.get(key) ?? []] as const));

export async function dropCard(deps: DropDeps, { cardId, snapshot, overId }: DroppedCard): Promise<void> {
  const { memory, view } = deps;
  const lists = memory.allLists();
  const columnOf = (id: string) => memory.columnOfCard(id);
  const target = overId === null ? null : resolveTarget({ overId, cardId, lists, startLists: snapshot, columnOf });
  const moved = target ? applyMove(lists, cardId, target, columnOf) : null;
  const toColumnId = moved ? deps.columnIdOf(moved.toKey) : undefined;
  const fromColumnId = moved ? deps.columnIdOf(moved.fromKey) : undefined;
  if (!moved || toColumnId === undefined || fromColumnId === undefined) {
    restoreSnapshot(deps, snapshot);
    return;
  }
  if (moved.changed) setLists(deps, changedLists(moved.next, [moved.fromKey, moved.toKey]));
  const sameColumn = moved.fromKey === moved.toKey;
  const custom = isCustomOrder(view);
  if (!custom && sameColumn) {
    restoreSnapshot(deps, snapshot);
    deps.notify.info(deps.texts.customSortHint);
    return;
  }
  let destination = memory.cards(moved.toKey);
  let finalIndex = destination.findIndex((entry) => entryCardId(entry) === cardId);
  if (finalIndex < 0) {
    console.warn(CARD_MISSING_AFTER_DRAG);
    restoreSnapshot(deps, snapshot);
    return;
  }
  const entry = destination[finalIndex];
  let displayIndex: number | undefined;
  if (!custom) {
    const others = destination.filter((_, at) => at !== finalIndex);
    displayIndex = creationIndex(others, entry, view.order);
    destination = [...others.slice(0, displayIndex), entry, ...others.slice(displayIndex)];
    setLists(deps, new Map([[moved.toKey, destination]]));
    finalIndex = displayIndex;
  }
  const move: CardMove = { cardId, fromColumnId, toColumnId, toIndex: custom ? finalIndex : 0, displayIndex, pivotId: Number(pivotIdOf(entry)), entry };
  if (isTemporaryCard(entry)) {
    shiftTotals(memory, moved.fromKey, moved.toKey);
    deps.show(move);
    deps.remember({ cardId, fromColumnKey: moved.fromKey });
    return;
  }
  if (!moved.changed && sameColumn) return;
  const restoreTotals = shiftTotals(memory, moved.fromKey, moved.toKey);
  await startMove(deps, move, () => {
    restoreSnapshot(deps, snapshot);
    restoreTotals();
  });
}

/** The totals of a card changing column (source -1, target +1); answers how to put them back. */
function shiftTotals(memory: BoardMemory, fromKey: string, toKey: string): () => void {
  const pageStates = new Map<string, PageState | undefined>([fromKey, toKey].map((key) => [key, memory.pageState(key)]));
  if (fromKey !== toKey) {
    memory.shiftTotal(fromKey, -1);
    memory.shiftTotal(toKey, 1);
  }
  return () => pageStates.forEach((state, key) => memory.restorePageState(key, state));
}

async function startMove(deps: DropDeps, move: CardMove, putBack: () => void): Promise<void> {
  try {
    await deps.move(move);
  } catch {
    putBack();
    deps.notify.error(deps.texts.moveFailed);
  }
}

/**
 * The move of a card dropped while it was being created, sent now that the server knows
 * it: from its creation column to the column and index it has now (the totals moved at the
 * drop). Nothing while the create is only queued (the card has no server ids to move by).
 */
export async function sendRememberedMove(deps: DropDeps, remembered: RememberedMove, confirmed: BoardEntry): Promise<void> {
  const cardId = entryCardId(confirmed);
  if (cardId === null || isTemporaryCard(confirmed)) return;
  const toKey = columnHolding(deps.memory.allLists(), cardId, deps.memory.columnOfCard(cardId));
  const toColumnId = toKey === undefined ? undefined : deps.columnIdOf(toKey);
  const fromColumnId = deps.columnIdOf(remembered.fromColumnKey);
  if (toKey === undefined || toColumnId === undefined || fromColumnId === undefined) return;
  const list = deps.memory.cards(toKey);
  const index = list.findIndex((entry) => entryCardId(entry) === cardId);
  const custom = isCustomOrder(deps.view);
  const snapshot = new Map(deps.memory.allLists());
  await startMove(
    deps,
    { cardId, fromColumnId, toColumnId, toIndex: custom ? index : 0, displayIndex: custom ? undefined : index, pivotId: Number(pivotIdOf(confirmed)), entry: list[index] ?? confirmed },
    () => restoreSnapshot(deps, snapshot),
  );
}
