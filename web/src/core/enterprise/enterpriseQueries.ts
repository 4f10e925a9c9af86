// The enterprise lists and members as queries, and the mutations that create or delete
// an enterprise and refresh the lists.

import { queryOptions, skipToken, useMutation, useQuery, useQueryClient, type QueryClient } from "@tanstack/react-query";
import {
  createEnterprise,
  deleteEnterprise,
  fetchEnterpriseMembers,
  fetchEnterpriseOverview,
  fetchUserEnterprises,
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

export const useUserEnterprises = (userId: number | undefined) => useQuery(userEnterprisesQuery(userId));
export const useEnterpriseMembers = (enterpriseId: number | undefined) => useQuery(enterpriseMembersQuery(enterpriseId));
export const useEnterpriseOverview = () => useQuery(enterpriseOverviewQuery());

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
