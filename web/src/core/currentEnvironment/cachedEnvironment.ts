// Finding an environment in the cached folder trees and environment lists, so that an
// address can be served before the server answers, and an event's environment id read
// as its uuid.

import type { QueryClient } from "@tanstack/react-query";
import { queryKeys } from "../query/queryKeys";
import { normalizeEnvironment, type Environment } from "./environment";

type Node = Record<string, unknown>;
type Match = (environment: Node) => boolean;

const listOf = (value: unknown): Node[] => (Array.isArray(value) ? (value as Node[]) : []);

function findIn(list: unknown, matches: Match): unknown {
  return listOf(list).find((environment) => typeof environment === "object" && environment !== null && matches(environment));
}

function findInFolders(folders: unknown, matches: Match): unknown {
  for (const folder of listOf(folders)) {
    const found = findIn(folder?.environments, matches) ?? findInFolders(folder?.children, matches);
    if (found) return found;
  }
  return undefined;
}

function findInFolderData(data: unknown, matches: Match): unknown {
  const record = (typeof data === "object" && data !== null ? data : {}) as Node;
  return findIn(record.environments, matches) ?? findIn(record.favorite_environments, matches) ?? findInFolders(record.folders, matches);
}

function environmentsList(data: unknown): unknown {
  return Array.isArray(data) ? data : (data as Node | null)?.data;
}

function findCached(queryClient: QueryClient, matches: Match): Environment | null {
  for (const [, data] of queryClient.getQueriesData({ queryKey: queryKeys.folders() })) {
    const found = normalizeEnvironment(findInFolderData(data, matches));
    if (found) return found;
  }
  for (const [, data] of queryClient.getQueriesData({ queryKey: queryKeys.environments() })) {
    const found = normalizeEnvironment(findIn(environmentsList(data), matches));
    if (found) return found;
  }
  return null;
}

export function findCachedEnvironment(queryClient: QueryClient, uuid: string): Environment | null {
  return findCached(queryClient, (environment) => environment.uuid === uuid);
}

/** The cached environment with this id; "7" and 7 are the same id. */
export function findCachedEnvironmentById(queryClient: QueryClient, id: number | string): Environment | null {
  const wanted = String(id);
  if (wanted === "") return null;
  return findCached(queryClient, (environment) => environment.id !== undefined && environment.id !== null && String(environment.id) === wanted);
}
