// The columns of an environment a card may be moved to, hidden ones included; offline,
// the columns the offline store holds for it.

import { useQuery } from "@tanstack/react-query";
import { failureStatus } from "../../core/http/httpFailure";
import { keyId } from "../../core/query/queryKeys";
import type { Pipeline } from "../../environments/environmentRecords";
import { readColumnsFromLocal } from "../../offline/localReaders";
import { fetchAllColumns } from "../cardApi";

type EnvironmentRef = number | string | null | undefined;

const FRESH_MS = 30_000;
const NOT_RETRIED = new Set([400, 403, 404, 422]);

export const pipelineColumnsKey = (environmentId: EnvironmentRef) => ["pipeline-columns", environmentId === null || environmentId === undefined || environmentId === "" ? "" : keyId(environmentId)] as const;

const columnList = (value: unknown): Pipeline[] => (Array.isArray(value) ? (value as Pipeline[]) : []);

async function loadColumns(environmentId: number | string): Promise<{ pipelines: Pipeline[] }> {
  try {
    return { pipelines: columnList((await fetchAllColumns(environmentId))?.pipelines) };
  } catch (error) {
    if (failureStatus(error) !== undefined) throw error;
    return { pipelines: columnList(await readColumnsFromLocal(keyId(environmentId))) };
  }
}

export function usePipelineColumns(environmentId: EnvironmentRef) {
  return useQuery({
    queryKey: pipelineColumnsKey(environmentId),
    queryFn: () => loadColumns(environmentId as number | string),
    enabled: environmentId !== null && environmentId !== undefined && environmentId !== "",
    networkMode: "always",
    staleTime: FRESH_MS,
    refetchOnWindowFocus: false,
    retry: (failures, error) => failures < 1 && !NOT_RETRIED.has(failureStatus(error) ?? 0),
  });
}
