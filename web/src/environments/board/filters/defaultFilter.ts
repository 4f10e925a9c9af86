// The environment's default filter of a view, set by its managers for everybody and
// paused per tab. Every save shows at once in the cache and goes back on failure.

import { useQuery, useQueryClient, type QueryClient } from "@tanstack/react-query";
import { useCallback, useState } from "react";
import { queryKey, queryKeys } from "../../../core/query/queryKeys";
import { toast } from "../../../kit/toast";
import { setFilterPaused, toggleFilterPause, useFilterPause } from "./filterPause";
import { apiErrorText } from "./apiErrorText";
import { filterHash, isEmptyFilter, mergeFilters, type BoardFilter, type DateField, type ListField } from "./boardFilter";
import { defaultFilterQuery, saveDefaultFilter } from "./filterApi";
import type { FilterAuthor, ViewFilterMap, ViewKey } from "./viewFilterMaps";

export type DefaultFilterCriterion = ListField | "duedate" | "created" | "conclusion";

const RANGE_FIELDS: Readonly<Record<"duedate" | "created" | "conclusion", [DateField, DateField]>> = {
  duedate: ["duedate_from", "duedate_to"],
  created: ["created_from", "created_to"],
  conclusion: ["conclusion_from", "conclusion_to"],
};

/** The filter without one value; for a date criterion both ends go. */
export function withoutValue(filter: BoardFilter, criterion: DefaultFilterCriterion, value: string): BoardFilter {
  if (criterion in RANGE_FIELDS) {
    const [from, to] = RANGE_FIELDS[criterion as keyof typeof RANGE_FIELDS];
    return { ...filter, [from]: null, [to]: null };
  }
  const field = criterion as ListField;
  return { ...filter, [field]: filter[field].filter((item) => item !== value) };
}

/** Whether saving the URL filter for everybody changes the default filter (paused or not). */
export function offersSaveForAll(defaultFilter: BoardFilter | null, urlFilter: BoardFilter): boolean {
  if (isEmptyFilter(urlFilter)) return false;
  const base = defaultFilter ?? mergeFilters([]);
  return filterHash(mergeFilters([base, urlFilter])) !== filterHash(base);
}

function invalidateBoards(queryClient: QueryClient): void {
  for (const prefix of [queryKeys.environmentBoard(), queryKey("cards-per-day"), queryKeys.pipelineCardsByColumn()]) {
    void queryClient.invalidateQueries({ queryKey: prefix });
  }
}

async function storeDefaultFilter(queryClient: QueryClient, environmentId: number, viewKey: ViewKey, filter: BoardFilter, author: FilterAuthor | null) {
  const key = queryKeys.environmentDefaultFilter(environmentId);
  await queryClient.cancelQueries({ queryKey: key });
  const previous = queryClient.getQueryData<ViewFilterMap>(key);
  const shown = { filter, updated_at: new Date().toISOString(), updated_by: author ?? previous?.[viewKey]?.updated_by ?? null };
  queryClient.setQueryData<ViewFilterMap>(key, { ...previous, [viewKey]: shown });
  invalidateBoards(queryClient);
  try {
    const answer = (await saveDefaultFilter(environmentId, viewKey, filter))[viewKey];
    queryClient.setQueryData<ViewFilterMap>(key, (map) => ({
      ...map,
      [viewKey]: { filter, updated_at: answer?.updated_at ?? shown.updated_at, updated_by: answer?.updated_by ?? shown.updated_by },
    }));
  } catch (error) {
    if (previous === undefined) void queryClient.invalidateQueries({ queryKey: key });
    else queryClient.setQueryData(key, previous);
    throw error;
  }
}

interface DefaultFilterOptions {
  environmentId: number | null | undefined;
  viewKey: ViewKey;
  /** The current user, recorded as the author of a save. */
  author: FilterAuthor | null;
}

export function useEnvironmentDefaultFilter({ environmentId, viewKey, author }: DefaultFilterOptions) {
  const queryClient = useQueryClient();
  const query = useQuery(defaultFilterQuery(environmentId));
  const paused = useFilterPause(environmentId, viewKey);
  const [isSaving, setSaving] = useState(false);
  const entry = query.data?.[viewKey] ?? null;
  const filter = entry?.filter ?? null;
  const effective = filter && !isEmptyFilter(filter) && !paused ? filter : null;

  const toggle = useCallback(() => {
    if (environmentId) toggleFilterPause(queryClient, environmentId, viewKey);
  }, [environmentId, viewKey, queryClient]);

  /** Stores the default merged with the URL filter; on success the caller's `done` clears the URL filter. */
  const saveForAll = useCallback(
    async (urlFilter: BoardFilter, done: () => void) => {
      if (!environmentId) return;
      setSaving(true);
      try {
        await storeDefaultFilter(queryClient, environmentId, viewKey, mergeFilters([filter ?? mergeFilters([]), urlFilter]), author);
        done();
        setFilterPaused(queryClient, environmentId, viewKey, false);
        toast.success("Filtros adicionados ao ambiente");
      } catch (error) {
        toast.error(apiErrorText(error, "Erro ao salvar filtros para todos"));
      } finally {
        setSaving(false);
      }
    },
    [environmentId, viewKey, filter, author, queryClient],
  );

  const removeValue = useCallback(
    async (criterion: DefaultFilterCriterion, value: string) => {
      if (!environmentId || !filter) return;
      try {
        await storeDefaultFilter(queryClient, environmentId, viewKey, withoutValue(filter, criterion, value), author);
      } catch (error) {
        toast.error(apiErrorText(error, "Erro ao remover valor do filtro"));
      }
    },
    [environmentId, viewKey, filter, author, queryClient],
  );

  return { entry, filter, paused, effective, isSaving, toggle, saveForAll, removeValue };
}
