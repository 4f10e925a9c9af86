// Cancelling and invalidating the cached card queries as groups, around optimistic
// changes and after confirmations, and refreshing one card's detail or
// one parent's subtask and checklist lists.

import type { InvalidateQueryFilters, QueryClient, QueryKey } from "@tanstack/react-query";
import { queryKeys, type KeyId } from "../../../core/query/queryKeys";

/** Query scopes by the names the pages use. */
export const QUERY_SCOPES: Readonly<Record<string, QueryKey>> = {
  inbox: queryKeys.inbox(),
  cardData: queryKeys.cardData(),
  pipelinesCards: queryKeys.pipelinesCards(),
  pipelineCardsByColumn: queryKeys.pipelineCardsByColumn(),
  environmentBoard: queryKeys.environmentBoard(),
  cardDataV2: queryKeys.cardDataV2(),
  cardHistory: queryKeys.cardHistory(),
  cardCreators: queryKeys.cardCreators(),
};

/** Refetched after a confirmed delete or a conflict. */
export const CARD_REFETCH_SCOPES = ["inbox", "cardCreators", "pipelinesCards", "pipelineCardsByColumn", "environmentBoard"] as const;

const CARD_QUERY_PREFIXES: readonly QueryKey[] = [
  queryKeys.environmentBoard(),
  queryKeys.cardDataV2(),
  queryKeys.cardHistory(),
  queryKeys.pipelineCardsByColumn(),
  queryKeys.pipelinesCards(),
  queryKeys.environmentCards(),
];

const INVALIDATED_PREFIXES: readonly QueryKey[] = [
  queryKeys.environmentBoard(),
  queryKeys.pipelinesCards(),
  queryKeys.pipelineCardsByColumn(),
  queryKeys.environmentCards(),
  queryKeys.cardHistory(),
  queryKeys.dashboardInfo(),
];

function distinct(keys: readonly QueryKey[]): QueryKey[] {
  const seen = new Set<string>();
  return keys.filter((key) => {
    const text = JSON.stringify(key);
    if (seen.has(text)) return false;
    seen.add(text);
    return true;
  });
}

const scopeKeys = (scopes: readonly string[]) => distinct(scopes.flatMap((scope) => (QUERY_SCOPES[scope] ? [QUERY_SCOPES[scope]] : [])));

export async function cancelQueries(client: QueryClient, keys: readonly QueryKey[]): Promise<void> {
  await Promise.all(distinct(keys).map((queryKey) => client.cancelQueries({ queryKey })));
}

export const cancelCardQueries = (client: QueryClient, extraKeys: readonly QueryKey[] = []) =>
  cancelQueries(client, [...CARD_QUERY_PREFIXES, ...extraKeys]);

export interface InvalidateScopeOptions {
  /** Prefixes in place of the default ones. */
  scopes?: readonly QueryKey[];
  includeCardDataV2?: boolean;
  refetchType?: InvalidateQueryFilters["refetchType"];
}

async function invalidateAll(client: QueryClient, keys: readonly QueryKey[], refetchType?: InvalidateQueryFilters["refetchType"]) {
  await Promise.all(distinct(keys).map((queryKey) => client.invalidateQueries({ queryKey, ...(refetchType ? { refetchType } : {}) })));
}

export function invalidateCardScopes(client: QueryClient, extraKeys: readonly QueryKey[] = [], options: InvalidateScopeOptions = {}) {
  const keys = [...(options.scopes ?? INVALIDATED_PREFIXES), ...(options.includeCardDataV2 === false ? [] : [queryKeys.cardDataV2()]), ...extraKeys];
  return invalidateAll(client, keys, options.refetchType);
}

export const invalidateCardFamilies = (client: QueryClient, scopes: readonly string[], options: Pick<InvalidateScopeOptions, "refetchType"> = {}) =>
  invalidateAll(client, scopeKeys(scopes), options.refetchType);
export const cancelCardFamilies = (client: QueryClient, scopes: readonly string[]) => cancelQueries(client, scopeKeys(scopes));

/** True while the keyboard focus is in a subtask title input. */
export function isSubtaskInputFocused(): boolean {
  const active = typeof document === "undefined" ? null : document.activeElement;
  return typeof active?.id === "string" && active.id.startsWith("subtask-input-");
}

/** While a subtask title is being typed, only lists not shown are refetched, so the one typed in stays. */
const refetchTypeAroundTyping = () => (isSubtaskInputFocused() ? "inactive" : "active");

export const refreshSubtasks = (client: QueryClient, parentId: KeyId) =>
  client.invalidateQueries({ queryKey: queryKeys.subtask(parentId), refetchType: refetchTypeAroundTyping() });

export const refreshChecklist = (client: QueryClient, parentId: KeyId) =>
  client.invalidateQueries({ queryKey: queryKeys.checklist(parentId), refetchType: refetchTypeAroundTyping() });

/** Refetches the shown detail of one card; without a uuid, of every card. */
export function refreshCardDetail(client: QueryClient, uuid?: string | null): Promise<void> {
  const exact = typeof uuid === "string" && uuid.trim() !== "";
  return client.invalidateQueries({ queryKey: exact ? queryKeys.cardDataV2(uuid.trim()) : queryKeys.cardDataV2(), exact, refetchType: "active" });
}
