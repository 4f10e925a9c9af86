// The actions a row of the tree starts. The value never changes while the tree is shown, so
// no row re-renders for it; what a row shows comes in its own props.

import { createContext, useContext } from "react";
import type { Environment, Folder } from "../../../environments/environmentRecords";

export type TreeDialog =
  | { kind: "create"; folderId: number | null }
  | { kind: "edit-folder"; folder: Folder }
  | { kind: "subfolder"; folder: Folder }
  | { kind: "move-folder"; folder: Folder }
  | { kind: "delete-folder"; folder: Folder }
  | { kind: "edit-environment"; environment: Environment }
  | { kind: "delete-environment"; environment: Environment };

/** Where an environment was clicked: inside a top-level folder's branch, at the top level (null), or among the favourites. */
export type EnvironmentPlace = Folder | null | "favorite";

export interface TreeActions {
  toggle: (folderId: number, open: boolean) => void;
  openEnvironment: (environment: Environment, place: EnvironmentPlace) => void;
  openFolderPage: (folderId: number) => void;
  showDialog: (dialog: TreeDialog) => void;
  copyLink: (environment: Environment) => Promise<void>;
  prefetch: (environmentId: number) => void;
  hoverStart: (environmentId: number) => void;
  hoverEnd: (environmentId: number) => void;
}

export const TreeContext = createContext<TreeActions | null>(null);

export function useTree(): TreeActions {
  const value = useContext(TreeContext);
  if (!value) throw new Error("useTree must be used within the environment tree");
  return value;
}
