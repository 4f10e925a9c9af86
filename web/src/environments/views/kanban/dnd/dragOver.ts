// What a card drag is over, as the columns draw it: the highlighted target
// ("<column key>|<placement>"), the drop line (its column and the gap it sits in) under the
// custom order, and the column showing the other-sort hint. Each column reads its own
// part, so a change redraws only the columns whose part changed.

import { useCallback, useSyncExternalStore } from "react";

export interface DragOver {
  /** "<column key>|<placement>" of the target. */
  target: string | null;
  /** "<column key>|<final index>": the line's key. */
  line: string | null;
  /** The gap of the shown list the line sits in. */
  lineGap: number | null;
  /** The column, other than the source, showing that its place cannot be chosen. */
  hintColumn: string | null;
  /** Whether a card (not a column) is dragged. */
  cardDragging: boolean;
}

const IDLE: DragOver = { target: null, line: null, lineGap: null, hintColumn: null, cardDragging: false };
let state: DragOver = IDLE;
const listeners = new Set<() => void>();

const columnOf = (key: string | null) => (key === null ? null : key.slice(0, key.lastIndexOf("|")));

export const dragOver = {
  get: (): DragOver => state,
  /** Changes the state only where a key changed. */
  set(next: Partial<DragOver>): void {
    const merged = { ...state, ...next };
    if ((Object.keys(merged) as (keyof DragOver)[]).every((field) => merged[field] === state[field])) return;
    state = merged;
    listeners.forEach((listener) => listener());
  },
  reset(): void {
    dragOver.set(IDLE);
  },
  subscribe(listener: () => void): () => void {
    listeners.add(listener);
    return () => listeners.delete(listener);
  },
};

export interface ColumnDragOver {
  placement: string | null;
  lineGap: number | null;
  hint: boolean;
  cardDragging: boolean;
}

const columnParts = new Map<string, { key: string; value: ColumnDragOver }>();

/** The column's part of the drag state; the same object while that part is unchanged. */
function columnPart(columnKey: string): ColumnDragOver {
  const { target, line, lineGap, hintColumn, cardDragging } = state;
  const placement = columnOf(target) === columnKey && target ? target.slice(columnKey.length + 1) : null;
  const gap = columnOf(line) === columnKey ? lineGap : null;
  const hint = hintColumn === columnKey;
  const key = `${placement}|${gap}|${hint}|${cardDragging}`;
  const held = columnParts.get(columnKey);
  if (held?.key === key) return held.value;
  const value = { placement, lineGap: gap, hint, cardDragging };
  columnParts.set(columnKey, { key, value });
  return value;
}

export function useColumnDragOver(columnKey: string): ColumnDragOver {
  return useSyncExternalStore(
    dragOver.subscribe,
    useCallback(() => columnPart(columnKey), [columnKey]),
  );
}
