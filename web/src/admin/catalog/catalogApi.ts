// The template catalogue of the console: the approved and the pending templates, one
// template, and its approval or rejection, which refetch both lists.

import { queryOptions, type QueryClient } from "@tanstack/react-query";
import type { EnvironmentModel } from "../../environments/environmentTemplates";
import { adminHttpClient } from "../adminHttpClient";
import { ADMIN_QUERY_ROOT } from "../adminQueries";
import { listOf } from "../shared/listAnswer";

const MODELS_KEY = [ADMIN_QUERY_ROOT, "environment-models"] as const;
const ACTIVE_PARAMS = { status: "approved" };

export type CatalogTab = "active" | "pending";

/** The approved templates, under the list's parameters, or the pending ones. */
export function catalogQuery(tab: CatalogTab) {
  const request =
    tab === "active"
      ? { key: ACTIVE_PARAMS, path: "/admin/environment-models", options: { params: ACTIVE_PARAMS } }
      : { key: "pending", path: "/admin/environment-models/pending", options: undefined };
  return queryOptions({
    queryKey: [...MODELS_KEY, request.key] as readonly unknown[],
    queryFn: () => adminHttpClient.get<unknown>(request.path, request.options).then((answer) => listOf<EnvironmentModel>(answer.data)),
    staleTime: 30_000,
  });
}

export function modelDetailQuery(id: number | null) {
  return queryOptions({
    queryKey: [...MODELS_KEY, "detail", id] as const,
    queryFn: () => adminHttpClient.get<{ data?: EnvironmentModel }>(`/admin/environment-models/${id}`).then((answer) => answer.data.data ?? null),
    enabled: id !== null,
  });
}

export type ModelDecision = "approve" | "reject";

export async function decideModel(queryClient: QueryClient, id: number, decision: ModelDecision): Promise<void> {
  await adminHttpClient.post(`/admin/environment-models/${id}/${decision}`);
  await queryClient.invalidateQueries({ queryKey: MODELS_KEY });
}

/** The id of a detail address: a positive whole number, else null. */
export function modelIdOf(text: string | undefined): number | null {
  if (!text || !/^\d+$/.test(text)) return null;
  const id = Number(text);
  return Number.isSafeInteger(id) && id > 0 ? id : null;
}
