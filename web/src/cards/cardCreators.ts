// Who created cards in an environment or an enterprise, for the "created by" filters.

import { useQuery } from "@tanstack/react-query";
import { apiClient } from "../core/http/clients";
import { apiPath } from "../core/http/apiPath";
import { queryKeys } from "../core/query/queryKeys";
import type { CardUser } from "./cardRecords";
import type { Id } from "./cardRequestRules";

export type CreatorScope = "environment" | "enterprise";

const LIST_KEYS = ["data", "users", "creators", "card_creators"] as const;
const STALE_MS = 5 * 60_000;

/** The user list of an answer that is a list or carries one under a known key. */
export function readCardCreators(answer: unknown): CardUser[] {
  if (Array.isArray(answer)) return answer as CardUser[];
  const record = (typeof answer === "object" && answer !== null ? answer : {}) as Record<string, unknown>;
  const list = LIST_KEYS.map((key) => record[key]).find(Array.isArray);
  if (list) return list as CardUser[];
  throw new Error(`[cardCreators] unexpected response shape: ${String(JSON.stringify(answer)).slice(0, 200)}`);
}

export async function fetchCardCreators(scope: CreatorScope, id: Id): Promise<CardUser[]> {
  const path = scope === "environment" ? apiPath`/environment/${id}/card-creators` : apiPath`/enterprise/${id}/card-creators`;
  return readCardCreators((await apiClient.get(path)).data);
}

export function fetchCardCreatorsQuery(scope: CreatorScope, id: Id | null | undefined) {
  const enabled = id !== null && id !== undefined && String(id) !== "";
  return {
    queryKey: queryKeys.cardCreators(scope, enabled ? id : ""),
    queryFn: () => fetchCardCreators(scope, id as Id),
    enabled,
    staleTime: STALE_MS,
  };
}

export function useCardCreators(scope: CreatorScope, id: Id | null | undefined) {
  return useQuery(fetchCardCreatorsQuery(scope, id));
}
