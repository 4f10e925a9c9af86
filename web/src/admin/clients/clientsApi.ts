// The clients of the console's client: the paged list under ["admin", "clients", parameters]
// and the change of a care status.

import { keepPreviousData, queryOptions } from "@tanstack/react-query";
import { adminHttpClient } from "../adminHttpClient";
import { ADMIN_QUERY_ROOT } from "../adminQueries";
import type { Paged } from "../shared/filteredPage";
import type { CareStatus } from "./careStatus";

export interface AdminClient {
  id: number;
  uuid: string | null;
  name: string | null;
  email: string | null;
  phone: string | null;
  enterprises_names: string | null;
  plan_name: string | null;
  plan_slug: string | null;
  sac_status: string | null;
  onboarding_stage: string | null;
  onboarding_completed_at: string | null;
  created_at: string | null;
}

export const CLIENTS_KEY = [ADMIN_QUERY_ROOT, "clients"] as const;

export function clientsQuery(params: Record<string, string | number>) {
  return queryOptions({
    queryKey: [...CLIENTS_KEY, params] as const,
    queryFn: () => adminHttpClient.get<Paged<AdminClient>>("/admin/clients", { params }).then((answer) => answer.data),
    staleTime: 30_000,
    refetchOnWindowFocus: true,
    placeholderData: keepPreviousData,
  });
}

export function changeCareStatus(id: number, status: CareStatus): Promise<unknown> {
  return adminHttpClient.patch(`/admin/clients/${id}/sac`, { status });
}
