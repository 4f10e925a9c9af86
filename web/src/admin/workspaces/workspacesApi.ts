// The workspaces of the console's client: the paged list, one workspace with its people, and
// the plans for the filter.

import { keepPreviousData, queryOptions } from "@tanstack/react-query";
import { adminHttpClient } from "../adminHttpClient";
import { ADMIN_QUERY_ROOT } from "../adminQueries";
import type { Paged } from "../shared/filteredPage";

export const FREE_PLAN_FILTER = "__free__";

export interface AdminWorkspace {
  id: number;
  uuid: string;
  name: string;
  color: string | null;
  plan_name: string | null;
  plan_slug: string | null;
  members_count: number;
  owner_name: string | null;
  created_at: string | null;
}

export interface WorkspaceMember {
  id: number;
  uuid: string | null;
  name: string | null;
  email: string | null;
  phone: string | null;
  role: string | null;
  joined_at: string | null;
}

export interface AdminWorkspaceDetail extends AdminWorkspace {
  plan: { plan_name: string | null; plan_slug: string | null; status: string | null; current_period_end: string | null } | null;
  members: WorkspaceMember[];
}

export interface AdminPlan {
  slug: string;
  name: string;
}

const FRESH_MS = 30_000;

/** A list answer given bare or under `data`. */
function listOf<T>(answer: T[] | { data?: T[] }): T[] {
  return Array.isArray(answer) ? answer : (answer.data ?? []);
}

export function workspacesQuery(params: Record<string, string | number>) {
  return queryOptions({
    queryKey: [ADMIN_QUERY_ROOT, "workspaces", params] as const,
    queryFn: () => adminHttpClient.get<Paged<AdminWorkspace>>("/admin/workspaces", { params }).then((answer) => answer.data),
    staleTime: FRESH_MS,
    refetchOnWindowFocus: true,
    placeholderData: keepPreviousData,
  });
}

export function workspaceQuery(uuid: string) {
  return queryOptions({
    queryKey: [ADMIN_QUERY_ROOT, "workspace", uuid] as const,
    queryFn: () =>
      adminHttpClient
        .get<AdminWorkspaceDetail | { data: AdminWorkspaceDetail }>(`/admin/workspaces/${encodeURIComponent(uuid)}`)
        .then((answer) => ("data" in answer.data ? answer.data.data : answer.data)),
    staleTime: FRESH_MS,
  });
}

export function plansQuery() {
  return queryOptions({
    queryKey: [ADMIN_QUERY_ROOT, "plans"] as const,
    queryFn: () => adminHttpClient.get<AdminPlan[] | { data?: AdminPlan[] }>("/admin/plans").then((answer) => listOf(answer.data)),
    staleTime: 5 * 60_000,
  });
}
