// The custom fields of an environment, for the views' filters and columns.

import { queryOptions } from "@tanstack/react-query";
import { queryKeys } from "../../core/query/queryKeys";
import type { CustomField } from "../cardRecords";
import { fetchEnvironmentFields } from "./fieldApi";

const ONE_MINUTE = 60_000;

const isEnvironmentId = (id: number | string | null | undefined): id is number | string => Number(id) > 0;

export const environmentInputsQuery = (environmentId: number | string | null | undefined) =>
  queryOptions({
    queryKey: queryKeys.environmentInputs(environmentId ?? undefined),
    queryFn: async (): Promise<CustomField[]> => {
      const answer = (await fetchEnvironmentFields(environmentId as number | string)) as { inputs?: unknown } | null;
      return Array.isArray(answer?.inputs) ? (answer.inputs as CustomField[]) : [];
    },
    enabled: isEnvironmentId(environmentId),
    staleTime: ONE_MINUTE,
    refetchOnWindowFocus: false,
    refetchOnReconnect: false,
  });
