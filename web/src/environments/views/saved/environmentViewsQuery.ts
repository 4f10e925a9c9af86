// The saved views of an environment: GET /environments/{id}/views.

import { queryOptions } from "@tanstack/react-query";
import { apiClient } from "../../../core/http/clients";
import { apiPath } from "../../../core/http/apiPath";
import { failureStatus } from "../../../core/http/httpFailure";
import { queryKeys } from "../../../core/query/queryKeys";
import type { EnvironmentView } from "../../records/boardRecords";

const FIVE_MINUTES = 5 * 60_000;
const FINAL_STATUSES = new Set([400, 403, 404, 422]);

export async function fetchEnvironmentViews(environmentId: number): Promise<EnvironmentView[]> {
  const answer = (await apiClient.get(apiPath`/environments/${environmentId}/views`)).data as { data?: unknown } | null;
  return Array.isArray(answer?.data) ? (answer.data as EnvironmentView[]) : [];
}

export const environmentViewsQuery = (environmentId: number | null | undefined) =>
  queryOptions({
    queryKey: queryKeys.environmentViews(environmentId ?? undefined),
    queryFn: () => fetchEnvironmentViews(environmentId as number),
    enabled: typeof environmentId === "number" && environmentId > 0,
    staleTime: FIVE_MINUTES,
    refetchOnWindowFocus: false,
    retry: (failures, error) => !FINAL_STATUSES.has(failureStatus(error) ?? 0) && failures < 1,
  });
