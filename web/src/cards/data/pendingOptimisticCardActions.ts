// What the user does to a card still being created, held until its create is answered
// (in memory only), or handed on at once once the create is only queued; and the subtask
// list of a parent card: a paged query from page 1, fresh for a minute, the previous list
// kept on screen while a new search or sort loads.

import { infiniteQueryOptions, keepPreviousData, useInfiniteQuery } from "@tanstack/react-query";
import { fetchSubtasks } from "../cardApi";
import { queryKeys, type KeyId } from "../../core/query/queryKeys";

/** A deferred action on a card still being created, replayed once it has its server id. */
export type HeldCardAction =
  | { kind: "delete"; destroy: boolean }
  | { kind: "status"; nextStatus: unknown; nextProgress: unknown }
  | { kind: "due-date"; dueDate: string | null; dueEnd: string | null }
  | { kind: "responsible"; [field: string]: unknown };

const heldActions = new Map<string, HeldCardAction[]>();
const forwards = new Map<string, (action: HeldCardAction) => void>();

/** Holds the action for the card; once its create is only queued, hands it on at once (`forwardCardActions`). */
export function holdCardAction(key: string, action: HeldCardAction): void {
  const forward = forwards.get(key);
  if (forward) forward(action);
  else heldActions.set(key, [...(heldActions.get(key) ?? []), action]);
}

/** The card's create settled as only queued: its later actions go to `forward` instead of being held. */
export function forwardCardActions(key: string, forward: (action: HeldCardAction) => void): void {
  forwards.set(key, forward);
}

/** The actions held for the card, forgotten as they are answered (an empty list when none). */
export function takeHeldCardActions(key: string): HeldCardAction[] {
  const held = heldActions.get(key) ?? [];
  heldActions.delete(key);
  return held;
}

export interface SubtaskListParams {
  cardId?: KeyId | null;
  step?: string;
  search?: string;
  /** "asc", "desc" or "none". */
  sort?: string;
  sortField?: string;
  priorities?: readonly string[];
  filters?: Record<string, unknown>;
}

export interface SubtaskPage {
  data: Record<string, unknown>[];
  nextPage?: number;
  total: number;
}

interface SubtaskAnswer {
  subtasks?: { data?: unknown; next_page_url?: unknown };
  total?: unknown;
}

const SUBTASKS_FRESH_MS = 60_000;

/** The prefix of every subtask list of one card; of all lists without an id. */
export const subtaskQueryKey = (cardId?: KeyId | null) => queryKeys.subtask(cardId ?? undefined);

function subtaskRows(data: unknown): Record<string, unknown>[] {
  const rows = Array.isArray(data) ? data.filter((row): row is Record<string, unknown> => typeof row === "object" && row !== null) : [];
  return rows.map((row) => (row.date_conclusion ? row : { ...row, date_conclusion: row.finished_at ?? row.date_conclusion ?? null }));
}

export async function fetchSubtaskPage(cardId: KeyId, params: SubtaskListParams, page: number): Promise<SubtaskPage> {
  const { step = "pending", search = "", sort = "none", sortField = "sort_card", priorities = [], filters = {} } = params;
  const answer = (await fetchSubtasks(cardId, {
    ...filters,
    step,
    search,
    page,
    order: sort === "none" ? undefined : sort,
    sortBy: sortField,
    priority: priorities.length ? [...priorities] : undefined,
  })) as SubtaskAnswer | null;
  return {
    data: subtaskRows(answer?.subtasks?.data),
    nextPage: answer?.subtasks?.next_page_url ? page + 1 : undefined,
    total: typeof answer?.total === "number" ? answer.total : 0,
  };
}

export function subtaskListQuery(params: SubtaskListParams) {
  const { cardId, step = "pending", search = "", sort = "none", sortField = "sort_card", priorities = [], filters = {} } = params;
  const id = cardId === null || cardId === undefined || cardId === "" ? undefined : cardId;
  return infiniteQueryOptions({
    queryKey: queryKeys.subtask(id, step, search, sort, sortField, priorities.join(","), filters),
    queryFn: ({ pageParam }) => fetchSubtaskPage(id as KeyId, params, pageParam),
    initialPageParam: 1,
    getNextPageParam: (last: SubtaskPage) => last.nextPage,
    staleTime: SUBTASKS_FRESH_MS,
    refetchOnWindowFocus: false,
    placeholderData: keepPreviousData,
    enabled: id !== undefined,
  });
}

export const useSubtaskList = (params: SubtaskListParams) => useInfiniteQuery(subtaskListQuery(params));
