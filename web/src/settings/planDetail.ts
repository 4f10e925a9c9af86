// The current enterprise's plan detail (query ["plan-detail"]) and its per-resource
// limits. A limit entry names its resource with `key` and carries the plan's `limit`
// (none when it is not a number of zero or more: the resource is unlimited) and the
// enterprise's current `usage`.

import { queryOptions, skipToken, useQuery } from "@tanstack/react-query";
import { useOptionalEnterpriseContext } from "../core/enterprise/enterpriseContext";
import { apiClient } from "../core/http/clients";
import { settingsKeys } from "./settingsKeys";

const THIRTY_MINUTES_MS = 1_800_000;

export interface PlanLimitEntry {
  key: string;
  limit?: number | null;
  usage?: number | null;
  [field: string]: unknown;
}

export interface PlanDetail {
  plan?: { id?: number; name?: string; slug?: string; [field: string]: unknown } | null;
  limits?: PlanLimitEntry[];
  [field: string]: unknown;
}

export async function fetchPlanDetail(): Promise<PlanDetail> {
  const { data } = await apiClient.get<{ data?: PlanDetail }>("/stripe/plan-details");
  return data?.data ?? {};
}

export const planDetailQuery = (enabled: boolean) =>
  queryOptions({ queryKey: settingsKeys.planDetail(), queryFn: enabled ? fetchPlanDetail : skipToken, staleTime: THIRTY_MINUTES_MS });

/** The plan detail of the current enterprise; idle while no enterprise is selected. */
export function usePlanDetail() {
  const enterprise = useOptionalEnterpriseContext()?.enterprise ?? null;
  return useQuery(planDetailQuery(enterprise !== null));
}

export interface PlanLimit {
  /** The largest amount the plan allows; null when the plan sets none (or is not known yet). */
  limit: number | null;
  /** The amount in use now; 0 when not known. */
  usage: number;
}

const isCount = (value: unknown): value is number => typeof value === "number" && Number.isFinite(value) && value >= 0;

export function readLimitEntry(entry: PlanLimitEntry | undefined): PlanLimit {
  return { limit: isCount(entry?.limit) ? entry.limit : null, usage: isCount(entry?.usage) ? entry.usage : 0 };
}

export function readPlanLimit(detail: PlanDetail | undefined, key: string): PlanLimit {
  return readLimitEntry(Array.isArray(detail?.limits) ? detail.limits.find((candidate) => candidate?.key === key) : undefined);
}

export interface PlanLimitState extends PlanLimit {
  isLoading: boolean;
  /** Whether an amount is more than the plan allows (never without a limit). */
  wouldExceed: (amount: number) => boolean;
}

/** One resource's limit in the current plan, e.g. usePlanLimit("task_assignees"). */
export function usePlanLimit(key: string): PlanLimitState {
  const detail = usePlanDetail();
  const { limit, usage } = readPlanLimit(detail.data, key);
  return { limit, usage, isLoading: detail.isLoading, wouldExceed: (amount) => limit !== null && amount > limit };
}
