// Changing the environments held by a cached folder answer: at the top level, among the
// favourites and inside every folder and sub-folder.

import type { Environment } from "../../core/currentEnvironment/environment";
import type { Folder, FolderAnswer } from "../records/boardRecords";

/** Answers the environment to keep (changed or not), or null to remove it. */
export type EnvironmentChange = (environment: Environment) => Environment | null;

const changeList = (list: readonly Environment[] | undefined, change: EnvironmentChange): Environment[] =>
  (list ?? []).map(change).filter((environment): environment is Environment => environment !== null);

function changeFolder(folder: Folder, change: EnvironmentChange): Folder {
  return {
    ...folder,
    environments: changeList(folder.environments, change),
    children: (folder.children ?? []).map((child) => changeFolder(child, change)),
  };
}

export function changeFolderAnswer(answer: FolderAnswer | null | undefined, change: EnvironmentChange): FolderAnswer | null | undefined {
  if (!answer) return answer;
  return {
    ...answer,
    environments: changeList(answer.environments, change),
    favorite_environments: changeList(answer.favorite_environments, change),
    folders: (answer.folders ?? []).map((entry) => ({ ...entry, folder: changeFolder(entry.folder, change) })),
  };
}

/** The ids of the user's favourite environments. */
export const favoriteIds = (answer: FolderAnswer | null | undefined): Set<number> => new Set((answer?.favorite_environments ?? []).map((environment) => environment.id));
