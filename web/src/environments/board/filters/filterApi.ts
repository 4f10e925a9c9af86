// The server-side filter settings of an environment: the default filter its managers set,
// the user's own session filters and a saved view's filters, with the tag options.

import { queryOptions } from "@tanstack/react-query";
import { apiClient } from "../../../core/http/clients";
import { apiPath } from "../../../core/http/apiPath";
import { queryKeys } from "../../../core/query/queryKeys";
import { fetchEnvironmentTagList } from "../../folders/folderApi";
import type { BoardFilter } from "./boardFilter";
import { readViewFilterMap, type ViewFilterMap, type ViewKey } from "./viewFilterMaps";

type EnvironmentId = number;

const known = (id: EnvironmentId | null | undefined): id is EnvironmentId => typeof id === "number" && id > 0;

// Sent directly, not queued: filters are no queued environment setting; the caller puts the cached map back on failure.
export async function saveDefaultFilter(environmentId: EnvironmentId, view: ViewKey, filter: BoardFilter): Promise<ViewFilterMap> {
  const answer = await apiClient.put(apiPath`/environments/${environmentId}/default-filter`, { filter }, { params: { view } });
  return readViewFilterMap(answer.data);
}

// Sent directly, not queued: filters are no queued environment setting; the cached map takes them once answered.
export async function saveSessionFilters(environmentId: EnvironmentId, view: ViewKey, filters: BoardFilter): Promise<ViewFilterMap> {
  const answer = await apiClient.put(apiPath`/environments/${environmentId}/my-session-filters`, { filters }, { params: { view } });
  return readViewFilterMap(answer.data);
}

// Sent directly, not queued: a saved view's filters are no queued environment setting; the cached view list is put back on failure.
export async function saveViewFilters(environmentId: EnvironmentId, viewId: number, filters: BoardFilter): Promise<unknown> {
  return (await apiClient.put(apiPath`/environments/${environmentId}/views/${viewId}/filters`, { filters })).data;
}

export const defaultFilterQuery = (environmentId: EnvironmentId | null | undefined) =>
  queryOptions({
    queryKey: queryKeys.environmentDefaultFilter(environmentId ?? undefined),
    queryFn: async () => readViewFilterMap((await apiClient.get(apiPath`/environments/${environmentId as EnvironmentId}/default-filter`)).data),
    enabled: known(environmentId),
    staleTime: 60_000,
    refetchOnWindowFocus: true,
    refetchOnMount: true,
    refetchOnReconnect: true,
  });

export const sessionFiltersQuery = (environmentId: EnvironmentId | null | undefined) =>
  queryOptions({
    queryKey: queryKeys.userSessionFilters(environmentId ?? undefined),
    queryFn: async () => readViewFilterMap((await apiClient.get(apiPath`/environments/${environmentId as EnvironmentId}/my-session-filters`)).data),
    enabled: known(environmentId),
    staleTime: Infinity,
  });

export const boardTagsQuery = (environmentId: EnvironmentId | null | undefined) =>
  queryOptions({
    queryKey: queryKeys.boardEnvironmentTags(environmentId ?? undefined),
    queryFn: async () => (await fetchEnvironmentTagList(environmentId as EnvironmentId)).tags,
    enabled: known(environmentId),
    staleTime: 5 * 60_000,
  });
