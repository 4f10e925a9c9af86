// A saved view's own filters: restored for everybody who opens the view, saved by users
// who may edit.

import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useCallback } from "react";
import { writeViewOptimistically } from "../../views/saved/cachedViewWrite";
import { environmentViewsQuery } from "../../views/saved/environmentViewsQuery";
import { normalizeBoardFilter, type BoardFilter } from "./boardFilter";
import { saveViewFilters } from "./filterApi";
import { useFilterSync } from "./filterSync";

interface ViewFilterSync {
  environmentId: number | null | undefined;
  viewId: number | null | undefined;
  settled: boolean;
  canEdit: boolean;
  filter: BoardFilter;
  apply: (filter: BoardFilter) => void;
}

export function useViewFilterSync({ environmentId, viewId, settled, canEdit, filter, apply }: ViewFilterSync): void {
  const queryClient = useQueryClient();
  const views = useQuery(environmentViewsQuery(environmentId));
  const view = views.data?.find((candidate) => candidate.id === viewId);
  const save = useCallback(
    async (filters: BoardFilter) => {
      if (!environmentId || !viewId) return;
      await writeViewOptimistically(queryClient, environmentId, viewId, { filters: { ...filters } }, () => saveViewFilters(environmentId, viewId, filters));
    },
    [environmentId, viewId, queryClient],
  );
  useFilterSync({
    scope: environmentId && viewId ? `${environmentId}::${viewId}` : null,
    ready: settled && views.isSuccess,
    saved: view?.filters ? normalizeBoardFilter(view.filters) : null,
    current: filter,
    apply,
    save,
    canSave: canEdit,
  });
}
