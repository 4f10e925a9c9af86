// The column list the places box reads: the "sharing" list, every environment the user
// reaches with its columns.

import { queryOptions } from "@tanstack/react-query";
import type { Pipeline } from "../../../environments/environmentRecords";
import { fetchEnvironmentsWithColumns } from "../../cardApi";
import { isRecord } from "../../../kit/isRecord";

const FIVE_MINUTES = 300_000;

export interface SharingEnvironment {
  id: number;
  name?: string;
  color?: string | null;
  photo?: string | null;
  pipelines: Pipeline[];
}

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
