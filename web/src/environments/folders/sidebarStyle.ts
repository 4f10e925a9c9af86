// The layout object of the folder tree, stored by the server per user: the place of each
// top-level folder and environment, the order of the environments inside each folder, and
// whether a folder is open. Missing entries sort last.

import { isRecord } from "../../kit/isRecord";

export const LAST_PLACE = 99999;

export interface FolderLayout {
  position: number;
  sort: Record<string, number>;
  is_open?: boolean;
}

export type SidebarStyle = Record<string, FolderLayout | number>;

const recordOf = (value: unknown): Record<string, unknown> | null =>
  isRecord(value) ? value : null;

const place = (value: unknown): number => (typeof value === "number" && Number.isFinite(value) ? value : LAST_PLACE);

/** A folder's layout: a bare number is its position with no inner order. */
export function folderLayout(style: unknown, folderId: number): FolderLayout {
  const entry = recordOf(style)?.[`folder_${folderId}`];
  if (typeof entry === "number") return { position: place(entry), sort: {} };
  const layout = recordOf(entry);
  if (!layout) return { position: LAST_PLACE, sort: {} };
  const sort = Object.fromEntries(Object.entries(recordOf(layout.sort) ?? {}).map(([key, value]) => [key, place(value)]));
  const read: FolderLayout = { position: place(layout.position), sort };
  if (typeof layout.is_open === "boolean") read.is_open = layout.is_open;
  return read;
}

/** The place of a top-level item by its key: a folder's position, else the number under the key. */
export function topLevelPlace(style: unknown, key: string): number {
  const folderId = /^folder_(\d+)$/.exec(key)?.[1];
  return folderId === undefined ? place(recordOf(style)?.[key]) : folderLayout(style, Number(folderId)).position;
}

/** The place of a top-level environment. */
export const environmentPlace = (style: unknown, environmentId: number): number => topLevelPlace(style, `ambiente_${environmentId}`);

/** The place of an environment inside a folder. */
export const environmentPlaceInFolder = (style: unknown, folderId: number, environmentId: number): number =>
  place(folderLayout(style, folderId).sort[`ambiente_${environmentId}`]);

/** Sorts by place; equal places keep their order. */
export const byPlace = <T>(items: readonly T[], placeOf: (item: T) => number): T[] =>
  items
    .map((item, index) => ({ item, index, at: placeOf(item) }))
    .sort((a, b) => a.at - b.at || a.index - b.index)
    .map(({ item }) => item);
