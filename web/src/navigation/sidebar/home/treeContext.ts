// What every row of the tree reads: open state, the current path, the drag in progress and
// the actions a row starts.

import { createContext, useContext } from "react";
import type { Environment, Folder } from "../../../environments/environmentRecords";
import type { MemberPrefetch } from "./useMemberPrefetch";

export type TreeDialog =
  | { kind: "create"; folderId: number | null }
  | { kind: "edit-folder"; folder: Folder }
  | { kind: "subfolder"; folder: Folder }
  | { kind: "move-folder"; folder: Folder }
  | { kind: "delete-folder"; folder: Folder }
  | { kind: "edit-environment"; environment: Environment }
  | { kind: "delete-environment"; environment: Environment };

/** Where an environment was clicked: inside a top-level folder's branch, at the top level, or among the favourites. */
export type EnvironmentPlace = { top: Folder | null } | "favorite";

export interface TreeContextValue {
  enterpriseUuid: string;
  pathname: string;
  collapsed: boolean;
  openFolders: Record<string, boolean>;
  toggle: (folderId: number, open: boolean) => void;
  /** The item being dragged, if any. */
  dragging: string | null;
  /** The folder an environment is dragged over. */
  nestTarget: string | null;
  prefetch: MemberPrefetch;
  openEnvironment: (environment: Environment, place: EnvironmentPlace) => void;
  openFolderPage: (folderId: number) => void;
  showDialog: (dialog: TreeDialog) => void;
}

export const TreeContext = createContext<TreeContextValue | null>(null);

export function useTree(): TreeContextValue {
  const value = useContext(TreeContext);
  if (!value) throw new Error("useTree must be used within the environment tree");
  return value;
}
