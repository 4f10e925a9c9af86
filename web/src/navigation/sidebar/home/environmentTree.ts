// The sidebar's tree of the folder answer: folders and environments in layout order, which
// folders are open, the favourites, and where each environment sits.

import { favoriteIds } from "../../../environments/environmentFolders";
import type { Environment, Folder, FolderAnswer } from "../../../environments/environmentRecords";
import { folderIdOfKey, isFolderItem, orderItems, type Container } from "../../layoutOrder";
import { isRecord } from "../../../kit/isRecord";

/** Levels 0 to 3. */
export const MAX_FOLDER_LEVEL = 3;

export const folderItem = (id: number) => `folder_${id}`;
export const environmentItem = (id: number) => `ambiente_${id}`;

export interface FolderNode {
  item: string;
  folder: Folder;
  level: number;
  /** The top-level folder that holds this one (itself at level 0). */
  top: Folder;
  folders: FolderNode[];
  environments: Environment[];
}

export interface EnvironmentTree {
  folders: FolderNode[];
  environments: Environment[];
}

function ordered<T>(layout: unknown, container: Container, list: readonly T[], itemOf: (entry: T) => string): T[] {
  const byItem = new Map(list.map((entry) => [itemOf(entry), entry]));
  return orderItems(layout, container, [...byItem.keys()]).map((item) => byItem.get(item) as T);
}

function folderNode(layout: unknown, folder: Folder, level: number, top: Folder): FolderNode {
  const item = folderItem(folder.id);
  const children = level < MAX_FOLDER_LEVEL ? (folder.children ?? []) : [];
  return {
    item,
    folder,
    level,
    top,
    folders: ordered(layout, item, children, (child) => folderItem(child.id)).map((child) => folderNode(layout, child, level + 1, top)),
    environments: ordered(layout, item, folder.environments ?? [], (environment) => environmentItem(environment.id)),
  };
}

export function environmentTree(answer: FolderAnswer | null | undefined): EnvironmentTree {
  const layout = answer?.sidebar_style;
  const tops = (answer?.folders ?? []).map((entry) => entry.folder).filter(Boolean);
  return {
    folders: ordered(layout, null, tops, (folder) => folderItem(folder.id)).map((folder) => folderNode(layout, folder, 0, folder)),
    environments: ordered(layout, null, answer?.environments ?? [], (environment) => environmentItem(environment.id)),
  };
}

/** Every folder node, depth first. */
export function allFolderNodes(nodes: readonly FolderNode[]): FolderNode[] {
  return nodes.flatMap((node) => [node, ...allFolderNodes(node.folders)]);
}

/** The folder node of an item, if the item is a folder of the tree. */
export const findFolderNode = (tree: EnvironmentTree, item: string): FolderNode | undefined => allFolderNodes(tree.folders).find((node) => node.item === item);

/** The folder node whose own environments hold the environment, none at the top level. */
export const folderNodeOfEnvironment = (tree: EnvironmentTree, environmentId: number): FolderNode | undefined =>
  allFolderNodes(tree.folders).find((node) => node.environments.some((environment) => environment.id === environmentId));

/** The open-folders map a layout gives: its folder entries that are objects, closed unless they say open. */
export function openFoldersOfLayout(layout: unknown): Record<string, boolean> {
  if (typeof layout !== "object" || layout === null || Array.isArray(layout)) return {};
  const open: Record<string, boolean> = {};
  for (const [key, entry] of Object.entries(layout)) {
    const id = isFolderItem(key) ? folderIdOfKey(key) : null;
    if (id !== null && isRecord(entry)) open[id] = entry.is_open === true;
  }
  return open;
}

/** A folder's environments and those of every folder below it. */
export const environmentsBelow = (node: FolderNode): Environment[] => [...node.environments, ...node.folders.flatMap(environmentsBelow)];

/** A folder without a remembered state opens when the path shows it or an environment in or below it. */
export function opensByPath(node: FolderNode, pathname: string): boolean {
  if (new RegExp(`/f/${node.folder.id}(?:/|$)`).test(pathname)) return true;
  return environmentsBelow(node).some((environment) => pathname.includes(`/e/${environment.uuid}/`));
}

export const isFolderOpen = (node: FolderNode, openFolders: Record<string, boolean>, pathname: string): boolean =>
  openFolders[node.folder.id] ?? opensByPath(node, pathname);

/** The favourites: of the top-level environments, then of each top-level folder's own environments. */
export function favoriteEnvironments(answer: FolderAnswer | null | undefined, tree: EnvironmentTree): Environment[] {
  const favorites = favoriteIds(answer);
  return [...tree.environments, ...tree.folders.flatMap((node) => node.environments)].filter((environment) => favorites.has(environment.id));
}
