// Whether an environment hides the empty fields of its task details (GET /hiddeninputnull),
// fresh for 5 minutes and not refetched on focus.

import { queryOptions } from "@tanstack/react-query";
import { apiClient } from "../../core/http/clients";

const FIVE_MINUTES = 300_000;

export const emptyFieldsHiddenQuery = (environmentId: number | undefined) =>
  queryOptions({
    queryKey: ["hidden-input-null", environmentId ?? 0],
    queryFn: async (): Promise<boolean> => {
      const answer = (await apiClient.get<{ ishidden?: unknown } | null>("/hiddeninputnull", { params: { environment_id: environmentId } })).data;
      return answer?.ishidden === true || answer?.ishidden === 1;
    },
    enabled: (environmentId ?? 0) > 0,
    staleTime: FIVE_MINUTES,
    refetchOnWindowFocus: false,
  });
