// The folder and environment lists the sidebar and pages read.

import { queryOptions } from "@tanstack/react-query";
import { normalizeEnvironment, type Environment } from "../../core/currentEnvironment/environment";
import { failureStatus } from "../../core/http/httpFailure";
import { queryKeys } from "../../core/query/queryKeys";
import { readEnvironmentsFromLocal } from "../../offline/localReaders";
import { mirrorEnvironments } from "../../offline/mirrorRows";
import type { Folder, FolderAnswer } from "../records/boardRecords";
import {
  fetchEnvironmentTagList,
  fetchEnvironmentsByPermission,
  fetchFolder,
  fetchFolders,
  fetchSharedCardsPreview,
  fetchUserEnvironments,
  type FolderScope,
} from "./folderApi";

const FIVE_MINUTES = 5 * 60_000;

type Id = number | string | undefined | null;

const known = (id: Id): id is number | string => id !== undefined && id !== null && String(id) !== "undefined" && String(id) !== "";

/** The environments of a list that pass normalisation; the others are dropped. */
export const normalizedEnvironments = (list: readonly unknown[]): Environment[] =>
  list.map(normalizeEnvironment).filter((environment): environment is Environment => environment !== null);

export const foldersQuery = (enterpriseId: Id, userId: Id) =>
  queryOptions({
    queryKey: queryKeys.folders(enterpriseId ?? undefined, userId ?? undefined),
    queryFn: async (): Promise<FolderAnswer | null> => {
      try {
        return await fetchFolders({ enterpriseId, userId } as FolderScope);
      } catch (error) {
        console.error("[folders] could not load the folder list", error);
        return null;
      }
    },
    enabled: known(enterpriseId) && known(userId),
    staleTime: FIVE_MINUTES,
    refetchOnWindowFocus: false,
    refetchOnReconnect: false,
  });

/** The user's environments of an enterprise; offline (no HTTP status) read from the offline store. */
export const environmentsQuery = (enterpriseId: Id) =>
  queryOptions({
    queryKey: queryKeys.environments(enterpriseId ?? undefined),
    queryFn: async (): Promise<Environment[]> => {
      const id = enterpriseId as number | string;
      try {
        const list = await fetchUserEnvironments(id);
        mirrorEnvironments(list as Record<string, unknown>[]);
        return normalizedEnvironments(list);
      } catch (error) {
        if (failureStatus(error) !== undefined) throw error;
        return normalizedEnvironments(await readEnvironmentsFromLocal(id));
      }
    },
    enabled: known(enterpriseId),
    staleTime: FIVE_MINUTES,
    networkMode: "always",
  });

export const environmentsByPermissionQuery = (minLevel: string) =>
  queryOptions({
    queryKey: queryKeys.environmentsByPermission(minLevel),
    queryFn: async () => normalizedEnvironments(await fetchEnvironmentsByPermission(minLevel)),
  });

function findFolder(folders: readonly Folder[], id: number): Folder | null {
  for (const folder of folders) {
    if (folder.id === id) return folder;
    const found = findFolder(folder.children ?? [], id);
    if (found) return found;
  }
  return null;
}

/** Folder entries of the folder answer, whole trees. */
export const folderTrees = (answer: FolderAnswer | null | undefined): Folder[] => (answer?.folders ?? []).map((entry) => entry.folder).filter(Boolean);

/** One folder: GET /folder/{id}, else looked up in the folder list. */
export const folderByIdQuery = (enterpriseId: Id, userId: Id, folderId: Id) =>
  queryOptions({
    queryKey: queryKeys.folderById(enterpriseId ?? undefined, userId ?? undefined, folderId ?? undefined),
    queryFn: async (): Promise<Folder | null> => {
      const scope = { enterpriseId, userId } as FolderScope;
      try {
        const folder = await fetchFolder(scope, folderId as number | string);
        if (folder) return folder;
      } catch {
        // the list below answers
      }
      return findFolder(folderTrees(await fetchFolders(scope)), Number(folderId));
    },
    enabled: known(enterpriseId) && known(userId) && known(folderId),
    retry: false,
    refetchOnWindowFocus: false,
  });

/** Asked only while the delete confirmation is open; never cached, never retried. */
export const sharedCardsPreviewQuery = (environmentId: Id, open: boolean) =>
  queryOptions({
    queryKey: queryKeys.environmentSharedCardsPreview(environmentId ?? undefined),
    queryFn: () => fetchSharedCardsPreview(environmentId as number | string),
    enabled: open && known(environmentId),
    gcTime: 0,
    staleTime: 0,
    retry: false,
  });

export const tagsQuery = (environmentId: Id) =>
  queryOptions({
    queryKey: queryKeys.tags(environmentId ?? undefined),
    queryFn: () => fetchEnvironmentTagList(environmentId as number | string),
    enabled: known(environmentId),
  });
