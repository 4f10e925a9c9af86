// The state of a card that reads several queries: loading until every one has data, failed
// when any failed, refreshing while any fetches again with data on screen; the retry
// fetches them all again.

import type { UseQueryResult } from "@tanstack/react-query";

export interface QueryGroupState {
  isLoading: boolean;
  isError: boolean;
  isRefreshing: boolean;
  retry: () => void;
}

export function queryGroupState(queries: readonly UseQueryResult<unknown>[]): QueryGroupState {
  return {
    isError: queries.some((query) => query.isError),
    isLoading: queries.some((query) => query.data === undefined && query.isPending),
    isRefreshing: queries.some((query) => query.data !== undefined && query.isFetching),
    retry: () => queries.forEach((query) => void query.refetch()),
  };
}
