// The column lists the places box reads: the "sharing" list (every environment the user
// reaches, each with its columns) and the columns of the card's environment, which also
// go into the enterprise store.

import { queryOptions, useQuery } from "@tanstack/react-query";
import { useEffect } from "react";
import { useEnterprise } from "../../../core/enterprise/EnterpriseProvider";
import { keyId } from "../../../core/query/queryKeys";
import type { Pipeline } from "../../../environments/environmentRecords";
import { fetchColumns, fetchEnvironmentsWithColumns } from "../../cardApi";

const FIVE_MINUTES = 300_000;

export interface SharingEnvironment {
  id: number;
  name?: string;
  color?: string | null;
  photo?: string | null;
  pipelines: Pipeline[];
}

const isRecord = (value: unknown): value is Record<string, unknown> => typeof value === "object" && value !== null && !Array.isArray(value);

/** Each environment of the answer by id, with its columns (none when it lists none). */
export function sharingMap(answer: unknown): Map<number, SharingEnvironment> {
  const list = isRecord(answer) && Array.isArray(answer.environment) ? answer.environment : [];
  const map = new Map<number, SharingEnvironment>();
  for (const item of list) {
    if (!isRecord(item) || typeof item.id !== "number") continue;
    map.set(item.id, { ...(item as object), id: item.id, pipelines: Array.isArray(item.pipelines) ? (item.pipelines as Pipeline[]) : [] });
  }
  return map;
}

export const sharingQuery = () =>
  queryOptions({
    queryKey: ["sharing"],
    queryFn: async () => sharingMap(await fetchEnvironmentsWithColumns()),
    staleTime: FIVE_MINUTES,
  });

export const enterprisePipelinesQuery = (environmentId: number) =>
  queryOptions({
    queryKey: ["pipeline-enterprise", keyId(environmentId)],
    queryFn: async () => {
      const pipelines = (await fetchColumns(environmentId))?.pipelines;
      return Array.isArray(pipelines) ? (pipelines as Pipeline[]) : [];
    },
    staleTime: FIVE_MINUTES,
  });

/** Loads the environment's columns and keeps them in the enterprise store ("SET_LIST_PIPELINES"). */
export function useEnterprisePipelines(environmentId: number | undefined): void {
  const { dispatch } = useEnterprise();
  const columns = useQuery({ ...enterprisePipelinesQuery(environmentId ?? 0), enabled: environmentId !== undefined });
  useEffect(() => {
    if (columns.data) dispatch({ type: "SET_LIST_PIPELINES", payload: columns.data });
  }, [columns.data, dispatch]);
}
