// Reordering a tree kept in a layout object: top-level items hold their place (a folder as
// the `position` of its entry, any other item as a bare number) and each folder entry holds
// the order of what is inside it in its `sort` map. Item ids carry their kind as a prefix
// ("folder_3", "ambiente_7", "note_9"); folders come first in every container.

import { folderLayout, LAST_PLACE, topLevelPlace, type FolderLayout } from "../environments/environmentFolders";
import { isRecord } from "../kit/isRecord";

export type ItemId = string;
export type Layout = Record<string, unknown>;
/** A folder's item id, or null for the top level. */
export type Container = ItemId | null;

const FOLDER_PREFIX = "folder_";

export const isFolderItem = (id: ItemId): boolean => id.startsWith(FOLDER_PREFIX);

/** The folder id of a key: a leading "folder" or "folder_" and a trailing "_" removed. */
export function folderIdOfKey(key: string): number | null {
  const id = key.replace(/^folder_?/, "").replace(/_$/, "");
  return /^\d+$/.test(id) ? Number(id) : null;
}

const recordOf = (value: unknown): Layout | null => (isRecord(value) ? value : null);

/** A folder's entry as the shared reader has it (a bare number or a missing entry included). */
export function folderEntry(layout: unknown, folder: ItemId): FolderLayout {
  const id = folderIdOfKey(folder);
  return id === null ? { position: LAST_PLACE, sort: {} } : folderLayout(layout, id);
}

/** An item's place in its container; missing or unreadable entries answer 99999. */
export function placeIn(layout: unknown, container: Container, item: ItemId): number {
  if (container === null) return topLevelPlace(layout, item);
  return folderEntry(layout, container).sort[item] ?? LAST_PLACE;
}

/** The items of a container in layout order: folders first, then by place, equal places as given. */
export function orderItems(layout: unknown, container: Container, items: readonly ItemId[]): ItemId[] {
  // a folder's entry is read once for all that it holds
  const sort = container === null ? null : folderEntry(layout, container).sort;
  const placeOf = (item: ItemId) => (sort === null ? topLevelPlace(layout, item) : (sort[item] ?? LAST_PLACE));
  return items
    .map((id, index) => ({ id, index, folder: isFolderItem(id) ? 0 : 1, at: placeOf(id) }))
    .sort((a, b) => a.folder - b.folder || a.at - b.at || a.index - b.index)
    .map(({ id }) => id);
}

/** Moves the entry at `from` to `to`. */
export function moveInOrder<T>(order: readonly T[], from: number, to: number): T[] {
  const next = [...order];
  const [moved] = next.splice(from, 1);
  if (moved !== undefined) next.splice(to, 0, moved);
  return next;
}

/** The container whose order holds the item: the folder whose `sort` has it, else the top level. */
export function containerOf(layout: unknown, item: ItemId): Container {
  for (const [key, entry] of Object.entries(recordOf(layout) ?? {})) {
    if (isFolderItem(key) && recordOf(recordOf(entry)?.sort)?.[item] !== undefined) return key;
  }
  return null;
}

/** The layout without the item's place: removed from every folder's order and from the top level.
 *  A folder's own entry keeps its inner order and open flag, which go with it. */
export function takeOut(layout: Layout, item: ItemId): Layout {
  const next: Layout = {};
  for (const [key, entry] of Object.entries(layout)) {
    const record = recordOf(entry);
    const sort = recordOf(record?.sort);
    if (key === item) {
      if (record) next[key] = Object.fromEntries(Object.entries(record).filter(([field]) => field !== "position"));
    } else if (record && sort && item in sort) {
      next[key] = { ...record, sort: Object.fromEntries(Object.entries(sort).filter(([id]) => id !== item)) };
    } else {
      next[key] = entry;
    }
  }
  return next;
}

/** Numbers a container in the given order: at the top level the `position` of object entries and
 *  the bare number otherwise; inside a folder a fresh `sort` map. */
export function renumber(layout: Layout, container: Container, order: readonly ItemId[]): Layout {
  const next: Layout = { ...layout };
  if (container === null) {
    order.forEach((id, index) => {
      const record = recordOf(next[id]);
      next[id] = record ? { ...record, position: index } : index;
    });
    return next;
  }
  const record = recordOf(next[container]);
  const base = record ?? { is_open: true, ...(typeof next[container] === "number" ? { position: next[container] } : {}) };
  next[container] = { ...base, sort: Object.fromEntries(order.map((id, index) => [id, index])) };
  return next;
}

/** Puts the item into the container at an index of its order (taken without the item), renumbering it. */
export function placeAt(layout: Layout, item: ItemId, container: Container, order: readonly ItemId[], index: number): Layout {
  const rest = order.filter((id) => id !== item);
  const at = Math.max(0, Math.min(index, rest.length));
  return renumber(takeOut(layout, item), container, [...rest.slice(0, at), item, ...rest.slice(at)]);
}

/** Puts the item just before or after a target of the container's order (at the end when the target is not there). */
export function placeBeside(layout: Layout, item: ItemId, container: Container, order: readonly ItemId[], target: ItemId, after: boolean): Layout {
  const rest = order.filter((id) => id !== item);
  const at = rest.indexOf(target);
  return placeAt(layout, item, container, order, at < 0 ? rest.length : at + (after ? 1 : 0));
}

/** Sets a folder entry's open flag, the entry read as the shared reader has it when not an object. */
export function withOpenFlag(layout: Layout, folder: ItemId, open: boolean): Layout {
  const record = recordOf(layout[folder]);
  if (record) return { ...layout, [folder]: { ...record, is_open: open } };
  const { position, sort } = folderEntry(layout, folder);
  return { ...layout, [folder]: { position, sort, is_open: open } };
}

/** A stored open flag of a folder entry, if any. */
export const storedOpenFlag = (layout: unknown, folder: ItemId): boolean | undefined => folderEntry(layout, folder).is_open;

/** Every folder entry that is a bare number becomes a whole entry, open, with no inner order. */
export function normalizeFolderEntries(layout: Layout): Layout {
  return Object.fromEntries(
    Object.entries(layout).map(([key, entry]) => [key, isFolderItem(key) && typeof entry === "number" ? { is_open: true, position: entry, sort: {} } : entry]),
  );
}
