// The user's own filters of an environment's view, kept by the server across devices.

import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useCallback } from "react";
import { queryKeys } from "../../../core/query/queryKeys";
import type { BoardFilter } from "./boardFilter";
import { saveSessionFilters, sessionFiltersQuery } from "./filterApi";
import { useFilterSync } from "./filterSync";
import type { ViewFilterMap, ViewKey } from "./viewFilterMaps";

interface SessionFilterSync {
  environmentId: number | null | undefined;
  viewKey: ViewKey;
  /** The URL already shows this environment's state. */
  settled: boolean;
  filter: BoardFilter;
  apply: (filter: BoardFilter) => void;
}

export function useSessionFilterSync({ environmentId, viewKey, settled, filter, apply }: SessionFilterSync): void {
  const queryClient = useQueryClient();
  const query = useQuery(sessionFiltersQuery(environmentId));
  const save = useCallback(
    async (filters: BoardFilter) => {
      if (!environmentId) return;
      const answer = await saveSessionFilters(environmentId, viewKey, filters);
      queryClient.setQueryData<ViewFilterMap>(queryKeys.userSessionFilters(environmentId), (map) => ({
        ...map,
        [viewKey]: { filter: filters, updated_at: answer[viewKey]?.updated_at ?? new Date().toISOString(), updated_by: null },
      }));
    },
    [environmentId, viewKey, queryClient],
  );
  useFilterSync({
    scope: environmentId ? `${environmentId}::${viewKey}` : null,
    ready: settled && query.isSuccess,
    saved: query.data?.[viewKey]?.filter ?? null,
    current: filter,
    apply,
    save,
  });
}
