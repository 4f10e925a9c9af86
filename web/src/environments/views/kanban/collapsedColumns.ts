// The columns a user collapsed on a board, kept in localStorage per enterprise and
// environment as {column key: true}. An empty set removes the entry; anything unreadable
// reads as empty.

import { readLocalJson, removeLocal, writeLocal } from "../../../kit/storage";

export type CollapsedSet = Readonly<Record<string, true>>;

export const collapsedStorageKey = (enterpriseId: number | string, environmentId: number | string) => `kanban_pipeline_collapsed_v1_${enterpriseId}_${environmentId}`;

export function readCollapsed(key: string): CollapsedSet {
  const stored = readLocalJson(key);
  if (typeof stored !== "object" || stored === null || Array.isArray(stored)) return {};
  return Object.fromEntries(Object.entries(stored).filter(([, value]) => value === true)) as CollapsedSet;
}

export function writeCollapsed(key: string, set: CollapsedSet): void {
  const entries = Object.entries(set).filter(([, value]) => value === true);
  if (entries.length === 0) removeLocal(key);
  else writeLocal(key, JSON.stringify(Object.fromEntries(entries)));
}

/** The set with the column collapsed or expanded. */
export function toggledCollapsed(set: CollapsedSet, columnKey: string, collapsed: boolean): CollapsedSet {
  const rest = Object.entries(set).filter(([key]) => key !== columnKey);
  return Object.fromEntries(collapsed ? [...rest, [columnKey, true]] : rest) as CollapsedSet;
}
