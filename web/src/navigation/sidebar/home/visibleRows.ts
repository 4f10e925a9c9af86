// The tree as the flat list of the rows on show, in order: what the windowed list renders.

import type { Environment, Folder } from "../../../environments/environmentRecords";
import { environmentItem, isFolderOpen, type EnvironmentTree, type FolderNode } from "./environmentTree";
import { TOP_DROP_ZONE } from "./treeDrop";
import type { PendingTemplate } from "./useTemplateProgress";

export type TreeRow =
  | { kind: "folder"; key: string; folder: Folder; level: number; open: boolean; frozen: boolean }
  /** `top`: the top-level folder whose branch holds the environment; `level`: that of its folder. */
  | { kind: "environment"; key: string; environment: Environment; top: Folder | null; level: number | null; active: boolean }
  | { kind: "add-environment"; key: string; folderId: number; level: number }
  | { kind: "pending"; key: string; pending: PendingTemplate }
  | { kind: "top-drop-zone"; key: string };

export interface RowState {
  openFolders: Record<string, boolean>;
  pathname: string;
  /** A folder is being dragged: the top-level folders show closed. */
  folderDragged: boolean;
  /** The sidebar shows icons only: no folder shows what is inside it. */
  collapsed: boolean;
  /** Members see no "add environment" rows. */
  memberHidden: boolean;
  pending: readonly PendingTemplate[];
}

/** Whether the path shows the environment. */
export const isActiveEnvironment = (environment: Environment, pathname: string) => pathname.includes(`/e/${environment.uuid}/`);

function environmentRow(environment: Environment, top: Folder | null, level: number | null, pathname: string): TreeRow {
  return { kind: "environment", key: environmentItem(environment.id), environment, top, level, active: isActiveEnvironment(environment, pathname) };
}

function pushFolder(rows: TreeRow[], node: FolderNode, state: RowState) {
  const frozen = state.folderDragged && node.level === 0;
  const open = !state.collapsed && !frozen && isFolderOpen(node, state.openFolders, state.pathname);
  rows.push({ kind: "folder", key: node.item, folder: node.folder, level: node.level, open, frozen });
  if (!open) return;
  for (const child of node.folders) pushFolder(rows, child, state);
  for (const environment of node.environments) rows.push(environmentRow(environment, node.top, node.level, state.pathname));
  if (!state.memberHidden) rows.push({ kind: "add-environment", key: `add_${node.item}`, folderId: node.folder.id, level: node.level });
}

export function visibleRows(tree: EnvironmentTree, state: RowState): TreeRow[] {
  const rows: TreeRow[] = [];
  for (const node of tree.folders) pushFolder(rows, node, state);
  for (const environment of tree.environments) rows.push(environmentRow(environment, null, null, state.pathname));
  for (const pending of state.pending) rows.push({ kind: "pending", key: `pending_${String(pending.templateId)}`, pending });
  if (state.folderDragged) rows.push({ kind: "top-drop-zone", key: TOP_DROP_ZONE });
  return rows;
}
