// The enterprise lists and members as queries, and the mutations that create or delete
// an enterprise and refresh the lists.

import {
  infiniteQueryOptions,
  queryOptions,
  skipToken,
  useInfiniteQuery,
  useMutation,
  useQuery,
  useQueryClient,
  type QueryClient,
} from "@tanstack/react-query";
import {
  createEnterprise,
  deleteEnterprise,
  fetchEnterpriseMembers,
  fetchEnterpriseOverview,
  fetchUserEnterprises,
  type EnterpriseOverview,
} from "./enterprisesApi";
import { enterpriseKeys } from "./enterpriseKeys";

const FIVE_MINUTES_MS = 300_000;

export const userEnterprisesQuery = (userId: number | undefined) =>
  queryOptions({
    queryKey: enterpriseKeys.enterprises(userId),
    queryFn: userId === undefined ? skipToken : () => fetchUserEnterprises(userId),
    staleTime: FIVE_MINUTES_MS,
  });

export const enterpriseMembersQuery = (enterpriseId: number | undefined) =>
  queryOptions({
    queryKey: enterpriseKeys.enterpriseMembers(enterpriseId),
    queryFn: enterpriseId === undefined ? skipToken : () => fetchEnterpriseMembers(enterpriseId),
    staleTime: FIVE_MINUTES_MS,
  });

export const enterpriseOverviewQuery = () =>
  queryOptions({ queryKey: enterpriseKeys.allEnterprises(), queryFn: () => fetchEnterpriseOverview() });

/** The next page of the overview's enterprise list, when its answer was a page that has one. */
export function nextOverviewPage(overview: EnterpriseOverview): number | undefined {
  const list = overview.enterprises;
  if (!list || Array.isArray(list)) return undefined;
  const current = Number(list.current_page);
  const last = Number(list.last_page);
  return Number.isInteger(current) && Number.isInteger(last) && current < last ? current + 1 : undefined;
}

/** The overview read page by page (`page` from 1), with the filters sent along. */
export const enterpriseOverviewPagesQuery = (filters: Record<string, unknown> = {}) =>
  infiniteQueryOptions({
    queryKey: enterpriseKeys.allEnterprisesInfinite(filters),
    queryFn: ({ pageParam }) => fetchEnterpriseOverview({ ...filters, page: pageParam }),
    initialPageParam: 1,
    getNextPageParam: nextOverviewPage,
  });

export const useUserEnterprises = (userId: number | undefined) => useQuery(userEnterprisesQuery(userId));
export const useEnterpriseMembers = (enterpriseId: number | undefined) => useQuery(enterpriseMembersQuery(enterpriseId));
export const useEnterpriseOverview = () => useQuery(enterpriseOverviewQuery());
export const useEnterpriseOverviewPages = (filters?: Record<string, unknown>) => useInfiniteQuery(enterpriseOverviewPagesQuery(filters));

/** Marks every list of the user's enterprises stale. */
export function invalidateEnterpriseLists(queryClient: QueryClient): Promise<unknown> {
  return Promise.all(
    [enterpriseKeys.enterprises(), enterpriseKeys.allEnterprises(), enterpriseKeys.allEnterprisesInfinite()].map((queryKey) =>
      queryClient.invalidateQueries({ queryKey }),
    ),
  );
}

export function useCreateEnterprise() {
  const queryClient = useQueryClient();
  return useMutation({ mutationFn: createEnterprise, onSuccess: () => invalidateEnterpriseLists(queryClient) });
}

export function useDeleteEnterprise() {
  const queryClient = useQueryClient();
  return useMutation({ mutationFn: deleteEnterprise, onSuccess: () => invalidateEnterpriseLists(queryClient) });
}
