// A column change written into the cached board answers (and the "pipelines-cards" pages):
// a column added, changed, replaced by the server's, removed, or moved to an index with
// every column's `sort` numbered again. Answers of another shape are left as they are.

import { boardColumns, withBoardColumns, type Fields } from "../../../cards/cardCache";
import { isRecord } from "../../../kit/isRecord";

export type ColumnChange = (columns: readonly Fields[]) => Fields[];

const sameText = (a: unknown, b: unknown) => a !== undefined && a !== null && String(a) === String(b);

/** Whether the column is the one named by id or uuid. */
export const isColumn = (column: Fields, ref: { id?: unknown; uuid?: unknown }) => sameText(column.id, ref.id) || sameText(column.uuid, ref.uuid);

/** Applies a change to the columns of a board answer. */
export function changeBoardColumns(data: unknown, change: ColumnChange): unknown {
  const columns = boardColumns(data);
  if (!columns) return data;
  return withBoardColumns(data, change(columns.filter(isRecord)));
}

/** Applies a change to the columns of every page of a "pipelines-cards" answer. */
export function changePagedColumns(data: unknown, change: ColumnChange): unknown {
  if (!isRecord(data) || !Array.isArray(data.pages)) return data;
  return { ...data, pages: data.pages.map((page) => (isRecord(page) && Array.isArray(page.pipelines) ? { ...page, pipelines: change(page.pipelines.filter(isRecord)) } : page)) };
}

export const appendColumn =
  (column: Fields): ColumnChange =>
  (columns) => [...columns, column];

export const patchColumn =
  (ref: { id?: unknown; uuid?: unknown }, fields: Fields): ColumnChange =>
  (columns) =>
    columns.map((column) => (isColumn(column, ref) ? { ...column, ...fields } : column));

export const removeColumn =
  (ref: { id?: unknown; uuid?: unknown }): ColumnChange =>
  (columns) =>
    columns.filter((column) => !isColumn(column, ref));

const bySort = (columns: readonly Fields[]) => [...columns].sort((a, b) => (Number(a.sort) || 0) - (Number(b.sort) || 0));

/** The column at `index` of the columns in their order, every `sort` numbered 0..n-1. */
export const moveColumnTo =
  (ref: { id?: unknown }, index: number): ColumnChange =>
  (columns) => {
    const ordered = bySort(columns);
    const moving = ordered.find((column) => isColumn(column, ref));
    if (!moving) return [...columns];
    const rest = ordered.filter((column) => column !== moving);
    const at = Math.max(0, Math.min(index, rest.length));
    return [...rest.slice(0, at), moving, ...rest.slice(at)].map((column, sort) => ({ ...column, sort }));
  };

/**
 * The index the moved column takes in the full list (hidden columns included) once the
 * visible columns are laid back over it in their new order; -1 when it is not there.
 */
export function fullListIndex(fullIds: readonly string[], visibleIds: ReadonlySet<string>, newVisibleOrder: readonly string[], movedId: string): number {
  let next = 0;
  const laid = fullIds.map((id) => (visibleIds.has(id) ? newVisibleOrder[next++] : id));
  return laid.indexOf(movedId);
}

/**
 * The full-list index a visible column dropped on another visible column takes (hidden
 * columns counted), else its visible index; null when the drop moves nothing.
 */
export function reorderIndex(fullIds: readonly string[], visibleIds: readonly string[], movedId: string, overId: string): number | null {
  const from = visibleIds.indexOf(movedId);
  const to = visibleIds.indexOf(overId);
  if (from < 0 || to < 0 || from === to) return null;
  const order = visibleIds.filter((id) => id !== movedId);
  order.splice(to, 0, movedId);
  const index = fullListIndex(fullIds, new Set(visibleIds), order, movedId);
  return index >= 0 ? index : to;
}

/** Every column id of a board answer, hidden ones included, by `sort`. */
export function allColumnIds(data: unknown): string[] {
  return bySort((boardColumns(data) ?? []).filter(isRecord)).map((column) => String(column.id));
}
