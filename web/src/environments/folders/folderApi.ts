// The folder and environment calls sent directly, never queued: only environments, their
// settings, columns and cards go through the action queue.

import { apiClient } from "../../core/http/clients";
import { apiPath } from "../../core/http/apiPath";
import type { Folder, FolderAnswer, Tag } from "../records/boardRecords";

type Id = number | string;

export interface FolderScope {
  enterpriseId: Id;
  userId: Id;
}

const scopeParams = ({ enterpriseId, userId }: FolderScope) => ({ enterprise_id: enterpriseId, user_id: userId });

export async function fetchFolders(scope: FolderScope): Promise<FolderAnswer> {
  return (await apiClient.get<FolderAnswer>("/folder", { params: scopeParams(scope) })).data;
}

export async function fetchFolder(scope: FolderScope, folderId: Id): Promise<Folder | null> {
  return (await apiClient.get<{ folder?: Folder }>(apiPath`/folder/${folderId}`, { params: scopeParams(scope) })).data.folder ?? null;
}

export interface NewFolder {
  name: string;
  parentId: number | null;
  enterpriseId: Id;
  emoji: string;
}

export const createFolder = ({ name, parentId, enterpriseId, emoji }: NewFolder) =>
  apiClient.post("/folder", { name, parent_id: parentId, enterprise_id: enterpriseId, emoji });

export const updateFolder = (id: Id, fields: { name: string; parentId: number | null; emoji: string; color?: string | null }) =>
  apiClient.put(apiPath`/folder/${id}`, { name: fields.name, parent_id: fields.parentId, emoji: fields.emoji, color: fields.color });

export const deleteFolder = (id: Id) => apiClient.delete(apiPath`/folder/${id}`);

/** A state-changing GET, as the server has it: sent once, never as a query, never retried. */
export const moveFolder = (folderId: Id, targetFolderId: Id | null) =>
  apiClient.get("/folder/move-folder-to-folder", { params: { folder_id: folderId, folder_to_id: targetFolderId ?? "null" } });

export const moveEnvironment = (environmentId: Id, targetFolderId: Id | null, position: number) =>
  apiClient.post("/folder/move-item", { item_type: "environment", item_id: environmentId, target_folder_id: targetFolderId, position });

/** Saves the layout object; answers the one the server kept. */
export async function saveSidebarStyle(sidebarStyle: Record<string, unknown>): Promise<unknown> {
  const { data } = await apiClient.put<{ data?: { sidebar_style?: unknown }; sidebar_style?: unknown }>("/folder/sidebar-style", { sidebar_style: sidebarStyle });
  return data.data?.sidebar_style ?? data.sidebar_style;
}

export async function postFavoriteToggle(environmentId: Id): Promise<boolean> {
  const { data } = await apiClient.post<{ data?: { is_favorite?: boolean } }>(apiPath`/environment/${environmentId}/favorite`);
  return Boolean(data.data?.is_favorite);
}

export interface SharedCardsPreview {
  total: number;
  destination_environments: { id: number; name: string; cards: number }[];
  custom_fields?: { total?: number };
  cards?: { has_custom_fields?: boolean; was_trashed?: boolean; becomes_root_task?: boolean }[];
}

export async function fetchSharedCardsPreview(environmentId: Id): Promise<SharedCardsPreview> {
  return (await apiClient.get<SharedCardsPreview>(apiPath`/environment/${environmentId}/shared-cards-preview`)).data;
}

/** Empties an environment (of the listed parts only, when given); its failure arrives later as a realtime event. */
export const clearEnvironment = (environmentId: Id, only?: string[]) =>
  apiClient.delete(apiPath`/environment/${environmentId}/clear`, only ? { data: { only } } : undefined);

export async function fetchUserEnvironments(enterpriseId: Id): Promise<unknown[]> {
  const { data } = await apiClient.get<{ environments?: unknown[] }>("/environment/user", { params: { enterprise_id: enterpriseId } });
  return Array.isArray(data.environments) ? data.environments : [];
}

export async function fetchEnvironmentsByPermission(minLevel: string): Promise<unknown[]> {
  const { data } = await apiClient.get<{ environments?: unknown[] }>("/environments/by-permission", { params: { min_permission: minLevel } });
  return Array.isArray(data.environments) ? data.environments : [];
}

export async function fetchEnvironmentTagList(environmentId: Id): Promise<{ tags: Tag[] }> {
  const { data } = await apiClient.get<{ tags?: Tag[] }>(apiPath`/environment/${environmentId}/tags`);
  return { tags: Array.isArray(data.tags) ? data.tags : [] };
}
