// What a drop in the tree does, with A the dragged item and B the item under the pointer:
// a new layout, a move of an environment to the server, or nothing. A folder that changes
// its container also moves on the server, since nesting comes from the folder answer.

import type { Folder, FolderAnswer } from "../../../environments/environmentRecords";
import {
  isFolderItem,
  moveInOrder,
  normalizeFolderEntries,
  placeAt,
  placeBeside,
  renumber,
  storedOpenFlag,
  withOpenFlag,
  type Container,
  type ItemId,
  type Layout,
} from "../../layoutOrder";
import { allFolderNodes, environmentItem, findFolderNode, folderNodeOfEnvironment, MAX_FOLDER_LEVEL, type EnvironmentTree, type FolderNode } from "./environmentTree";
import { putFolder, takeFolder } from "../folderMoves";
import { inUpperHalf, pointerBand, type PointerOverRow } from "../../../kit/sortable/dragAxis";

/** The area below the tree, shown while dragging. */
export const TOP_DROP_ZONE = "top-drop-zone";

export type DropPlan =
  | { kind: "none" }
  | { kind: "layout"; layout: Layout; folderMove?: { folderId: number; targetFolderId: number | null } }
  | { kind: "move-environment"; environmentId: number; targetFolderId: number | null; position: number };

const NOTHING: DropPlan = { kind: "none" };

const itemsOf = (node: FolderNode): ItemId[] => [...node.folders.map((child) => child.item), ...node.environments.map((environment) => environmentItem(environment.id))];
const topItems = (tree: EnvironmentTree): ItemId[] => [...tree.folders.map((node) => node.item), ...tree.environments.map((environment) => environmentItem(environment.id))];
const environmentIdOf = (item: ItemId): number | null => (/^ambiente_(\d+)$/.test(item) ? Number(item.slice("ambiente_".length)) : null);

function parentNode(tree: EnvironmentTree, item: ItemId): FolderNode | null {
  const environmentId = environmentIdOf(item);
  if (environmentId !== null) return folderNodeOfEnvironment(tree, environmentId) ?? null;
  return allFolderNodes(tree.folders).find((node) => node.folders.some((child) => child.item === item)) ?? null;
}

const openValue = (layout: Layout, openFolders: Record<string, boolean>, node: FolderNode, fallback: boolean): boolean =>
  openFolders[node.folder.id] ?? storedOpenFlag(layout, node.item) ?? fallback;

const depthBelow = (node: FolderNode): number => (node.folders.length === 0 ? 0 : 1 + Math.max(...node.folders.map(depthBelow)));

const finish = (layout: Layout, folderMove?: { folderId: number; targetFolderId: number | null }): DropPlan => ({
  kind: "layout",
  layout: normalizeFolderEntries(layout),
  ...(folderMove ? { folderMove } : {}),
});

function environmentDrop(tree: EnvironmentTree, a: ItemId, b: ItemId, environmentId: number): DropPlan {
  const bFolder = isFolderItem(b) ? findFolderNode(tree, b) : undefined;
  const target = bFolder ?? parentNode(tree, b);
  if (!target) {
    const at = tree.environments.findIndex((environment) => environmentItem(environment.id) === b);
    return { kind: "move-environment", environmentId, targetFolderId: null, position: at < 0 ? tree.environments.length : at };
  }
  const order = target.environments.map((environment) => environmentItem(environment.id)).filter((item) => item !== a);
  const at = order.indexOf(b);
  return { kind: "move-environment", environmentId, targetFolderId: target.folder.id, position: at < 0 ? order.length : at };
}

function folderDrop(tree: EnvironmentTree, layout: Layout, a: FolderNode, b: ItemId, pointer: PointerOverRow | null): DropPlan {
  const bFolder = isFolderItem(b) ? findFolderNode(tree, b) : undefined;
  const nest = b !== TOP_DROP_ZONE && bFolder !== undefined && bFolder.item !== a.item && pointer !== null && pointerBand(pointer.y, pointer.top, pointer.height) === "middle";
  const into: FolderNode | null = b === TOP_DROP_ZONE ? null : nest ? (bFolder ?? null) : parentNode(tree, b);
  if (into && (into.item === a.item || allFolderNodes(a.folders).some((node) => node.item === into.item))) return NOTHING;
  if (into && into.level + 1 + depthBelow(a) > MAX_FOLDER_LEVEL) return NOTHING;

  const container: Container = into ? into.item : null;
  const order = into ? itemsOf(into) : topItems(tree);
  let next: Layout;
  if (b === TOP_DROP_ZONE) next = placeAt(layout, a.item, null, order, order.length);
  else if (nest) next = placeAt(layout, a.item, container, order, 0);
  else next = placeBeside(layout, a.item, container, order, b, !(pointer && inUpperHalf(pointer.y, pointer.top, pointer.height)));

  const from = parentNode(tree, a.item)?.folder.id ?? null;
  const to = into ? into.folder.id : null;
  return finish(next, from === to ? undefined : { folderId: a.folder.id, targetFolderId: to });
}

export function planDrop(tree: EnvironmentTree, layout: Layout, openFolders: Record<string, boolean>, a: ItemId, b: ItemId | null, pointer: PointerOverRow | null): DropPlan {
  if (b === null || a === b) return NOTHING;
  const topFolders = tree.folders.map((node) => node.item);
  const topEnvironments = tree.environments.map((environment) => environmentItem(environment.id));

  if (topFolders.includes(a) && topFolders.includes(b)) {
    const moved = moveInOrder(topFolders, topFolders.indexOf(a), topFolders.indexOf(b));
    let next = renumber(layout, null, moved);
    for (const node of tree.folders) next = withOpenFlag(next, node.item, openValue(layout, openFolders, node, false));
    return finish(next);
  }
  if (topEnvironments.includes(a) && topEnvironments.includes(b)) {
    return finish(renumber(layout, null, moveInOrder(topEnvironments, topEnvironments.indexOf(a), topEnvironments.indexOf(b))));
  }
  if (topFolders.includes(a) && topEnvironments.includes(b)) return NOTHING;

  const environmentId = environmentIdOf(a);
  if (environmentId !== null) {
    const home = parentNode(tree, a);
    if (home && environmentIdOf(b) !== null && parentNode(tree, b) === home) {
      const environments = home.environments.map((environment) => environmentItem(environment.id));
      const moved = moveInOrder(environments, environments.indexOf(a), environments.indexOf(b));
      const next = renumber(layout, home.item, [...home.folders.map((child) => child.item), ...moved]);
      return finish(withOpenFlag(next, home.item, openValue(layout, openFolders, home, true)));
    }
    return environmentDrop(tree, a, b, environmentId);
  }
  const folder = findFolderNode(tree, a);
  return folder ? folderDrop(tree, layout, folder, b, pointer) : NOTHING;
}

/** The folder answer without a folder (and what is below it). */
export function withoutFolder(answer: FolderAnswer, folderId: number): FolderAnswer {
  const { rest } = takeFolder(
    answer.folders.map((entry) => entry.folder),
    folderId,
  );
  return { ...answer, folders: rest.map((folder) => ({ folder })) };
}

/** The folder answer with a folder moved under another one, or to the top level. */
export function moveFolderInAnswer(answer: FolderAnswer, folderId: number, targetFolderId: number | null): FolderAnswer {
  const { rest, taken } = takeFolder(
    answer.folders.map((entry) => entry.folder),
    folderId,
  );
  if (!taken) return answer;
  const moved: Folder = { ...(taken as Folder), parent_id: targetFolderId };
  const folders = targetFolderId === null ? [...rest, moved] : putFolder(rest, moved, targetFolderId);
  return { ...answer, folders: folders.map((folder) => ({ folder })) };
}
