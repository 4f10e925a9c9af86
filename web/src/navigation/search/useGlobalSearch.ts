// The global search request of the palette's state: the text settles 400 ms after the last
// key, the previous results stay shown while new ones load, and nothing is asked while the
// palette is closed.

import { keepPreviousData, useQuery } from "@tanstack/react-query";
import { apiClient } from "../../core/http/clients";
import { useDebounce } from "../../kit/hooks/useDebounce";
import { NO_RESULTS, readSearchAnswer, searchParams, type SearchParams, type SearchResults, type SearchState } from "./globalSearch";

export const SEARCH_DEBOUNCE_MS = 400;
const THIRTY_SECONDS = 30_000;

export const globalSearchKey = (params: SearchParams) => ["globalSearch", params] as const;

export const fetchGlobalSearch = (params: SearchParams): Promise<SearchResults> =>
  apiClient.get<unknown>("/card/global-search", { params }).then((answer) => readSearchAnswer(answer.data));

export interface GlobalSearch {
  results: SearchResults;
  /** Nothing has answered yet. */
  firstLoad: boolean;
  /** A later request is on its way, the previous results still shown. */
  refreshing: boolean;
  /** The text the shown request asked with. */
  searchedText: string;
}

export function useGlobalSearch(state: SearchState, open: boolean): GlobalSearch {
  const text = useDebounce(state.text, SEARCH_DEBOUNCE_MS);
  const params = searchParams({ ...state, text });
  const query = useQuery({
    queryKey: globalSearchKey(params),
    queryFn: () => fetchGlobalSearch(params),
    staleTime: THIRTY_SECONDS,
    placeholderData: keepPreviousData,
    enabled: open,
  });
  return {
    results: query.data ?? NO_RESULTS,
    firstLoad: query.data === undefined && query.isFetching,
    refreshing: query.data !== undefined && query.isFetching,
    searchedText: params.q ?? "",
  };
}
