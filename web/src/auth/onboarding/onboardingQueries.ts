// The onboarding service as queries and mutations.

import { useMutation, useQuery, useQueryClient, type QueryClient } from "@tanstack/react-query";
import { useEnterpriseContext } from "../../core/enterprise/enterpriseContext";
import { useAuth } from "../../core/session/AuthProvider";
import {
  completeOnboarding,
  fetchOnboardingPlans,
  fetchOnboardingStatus,
  inviteOnboardingMembers,
  updateOnboardingEnterprise,
  updateOnboardingEnvironment,
  type OnboardingStatus,
} from "./onboardingApi";
import { dropAnswers } from "./onboardingAnswers";

export const onboardingKeys = {
  /** Every status; with an id, the status of that enterprise (null: none yet). */
  status: (enterpriseId?: number | null) => (enterpriseId === undefined ? ["onboarding-status"] : ["onboarding-status", enterpriseId]),
  plans: () => ["onboarding-plans"],
};

/** The current enterprise's status key. */
export function useOnboardingStatusKey() {
  const { enterprise } = useEnterpriseContext();
  return onboardingKeys.status(enterprise?.id ?? null);
}

export function useOnboardingStatus() {
  const { isAuthenticated } = useAuth();
  const queryKey = useOnboardingStatusKey();
  return useQuery({ queryKey, queryFn: fetchOnboardingStatus, enabled: isAuthenticated });
}

export const refetchOnboardingStatus = (queryClient: QueryClient) => queryClient.invalidateQueries({ queryKey: onboardingKeys.status() });

function useRefetchingStatus<Variables, Answer>(mutationFn: (variables: Variables) => Promise<Answer>) {
  const queryClient = useQueryClient();
  return useMutation({ mutationFn, onSuccess: () => refetchOnboardingStatus(queryClient) });
}

export const useUpdateOnboardingEnterprise = () => useRefetchingStatus(updateOnboardingEnterprise);
export const useInviteOnboardingMembers = () => useRefetchingStatus(inviteOnboardingMembers);
export const useUpdateOnboardingEnvironment = () => useRefetchingStatus(updateOnboardingEnvironment);

export function useCompleteOnboarding() {
  return useMutation({ mutationFn: completeOnboarding, onSuccess: dropAnswers });
}

export const useOnboardingPlans = () => useQuery({ queryKey: onboardingKeys.plans(), queryFn: fetchOnboardingPlans });

/** Marks the cached status of the key completed. */
export function markStatusCompleted(queryClient: QueryClient, queryKey: readonly unknown[]): void {
  queryClient.setQueryData<OnboardingStatus>(queryKey, (status) => ({ ...status, is_completed: true }));
}
