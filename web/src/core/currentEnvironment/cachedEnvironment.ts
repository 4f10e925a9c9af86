// Finding an environment in the cached folder trees and environment lists, so that an
// address can be served before the server answers.

import type { QueryClient } from "@tanstack/react-query";
import { queryKeys } from "../query/queryKeys";
import { normalizeEnvironment, type Environment } from "./environment";

type Node = Record<string, unknown>;

const listOf = (value: unknown): Node[] => (Array.isArray(value) ? (value as Node[]) : []);

function findIn(list: unknown, uuid: string): unknown {
  return listOf(list).find((environment) => environment?.uuid === uuid);
}

function findInFolders(folders: unknown, uuid: string): unknown {
  for (const folder of listOf(folders)) {
    const found = findIn(folder?.environments, uuid) ?? findInFolders(folder?.children, uuid);
    if (found) return found;
  }
  return undefined;
}

function findInFolderData(data: unknown, uuid: string): unknown {
  const record = (typeof data === "object" && data !== null ? data : {}) as Node;
  return findIn(record.environments, uuid) ?? findIn(record.favorite_environments, uuid) ?? findInFolders(record.folders, uuid);
}

function environmentsList(data: unknown): unknown {
  return Array.isArray(data) ? data : (data as Node | null)?.data;
}

export function findCachedEnvironment(queryClient: QueryClient, uuid: string): Environment | null {
  for (const [, data] of queryClient.getQueriesData({ queryKey: queryKeys.folders() })) {
    const found = normalizeEnvironment(findInFolderData(data, uuid));
    if (found) return found;
  }
  for (const [, data] of queryClient.getQueriesData({ queryKey: queryKeys.environments() })) {
    const found = normalizeEnvironment(findIn(environmentsList(data), uuid));
    if (found) return found;
  }
  return null;
}
