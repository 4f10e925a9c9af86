// The card update every field edit goes through: the change shows at once in every cached
// copy of the card (boards, columns, feeds, the open detail and the offline store), is
// queued as the card's "update" (PATCH /card/{id}) and is taken back when it fails.

import { useMutation, useQueryClient, type QueryClient, type QueryKey } from "@tanstack/react-query";
import { queryKeys } from "../../core/query/queryKeys";
import { updateCardViaQueue } from "../data/cardActions";
import {
  applyServerCard,
  cancelCardFamilies,
  cancelCardQueries,
  invalidateCardFamilies,
  patchCardEverywhere,
  restoreCardQueries,
  snapshotCardFamilies,
  snapshotCardQueries,
  type CardQuerySnapshot,
} from "../cardCache";
import { patchCardLocally } from "../data/localCardWrites";
import { mirrorCardDetail } from "../../offline/mirrorRows";
import type { CardDetail } from "../cardRecords";
import { CascadeConflict, queuedCascadeConflict } from "../dueDates/cascade";

type Fields = Record<string, unknown>;

export interface CardUpdateVariables {
  name?: string;
  email?: string | null;
  phone?: string | null;
  description?: string | null;
  priority?: string | null;
  pipeline_id?: number;
  user_id: number | null | undefined;
  parent_card_id?: number | null;
  date?: string | null;
  dateConclusion?: string | null;
  dueDate?: string | null;
  dueEnd?: string | null;
  mentions?: unknown[];
  cascade_subtasks?: boolean;
  /** The id of a subtask list entry that takes the new title. */
  id?: number;
  invalidateScopes?: string[];
  invalidateQueryKeys?: QueryKey[];
  onOptimisticUpdate?: () => void;
  onErrorRollback?: () => void;
}

interface UpdateContext {
  snapshot: CardQuerySnapshot;
}

const BASE_SCOPES = ["environmentBoard", "cardDataV2", "cardHistory", "pipelinesCards", "inbox"];
const BASE_KEYS: QueryKey[] = [["cards-per-day"], ["recurrent-cards"], ["recurrent-instances"]];

const QUEUE_NAMES: Readonly<Record<string, string>> = {
  name: "title",
  email: "email",
  phone: "phone",
  description: "description",
  user_id: "userId",
  pipeline_id: "pipelineId",
  dateConclusion: "dateConclusion",
  priority: "priority",
  parent_card_id: "parentCardId",
  date: "date",
  dueDate: "dueDate",
  dueEnd: "dueEnd",
  mentions: "mentions",
  cascade_subtasks: "cascadeSubtasks",
};

const given = (variables: CardUpdateVariables, field: keyof CardUpdateVariables) => variables[field] !== undefined;

/** The card's fields as the caches hold them. */
export function cachedCardPatch(variables: CardUpdateVariables): Fields {
  const patch: Fields = {};
  if (given(variables, "name")) patch.title = variables.name;
  if (given(variables, "description")) patch.description = variables.description;
  if (given(variables, "priority")) patch.priority = variables.priority === "" ? null : variables.priority;
  if (given(variables, "date")) patch.date = variables.date === "" ? null : variables.date;
  if (given(variables, "dateConclusion")) patch.finished_at = variables.dateConclusion;
  if (given(variables, "dueDate")) patch.due_start = variables.dueDate;
  if (given(variables, "dueDate") || given(variables, "dueEnd")) patch.due_end = variables.dueEnd ?? variables.dueDate ?? null;
  if (given(variables, "pipeline_id")) patch.pipeline_id = variables.pipeline_id;
  return patch;
}

/** The queued operation's payload: the given fields under the queue's names. */
export function queuedUpdatePayload(cardId: number, variables: CardUpdateVariables): Fields {
  const payload: Fields = { op: "update", cardId };
  for (const [field, name] of Object.entries(QUEUE_NAMES)) {
    const value = variables[field as keyof CardUpdateVariables];
    if (value !== undefined) payload[name] = value;
  }
  return payload;
}

const isRecord = (value: unknown): value is Fields => typeof value === "object" && value !== null && !Array.isArray(value);

/** Merges the patch into every record of an answer that is the card (a few levels deep). */
function patchEntries(value: unknown, cardId: number, patch: Fields, depth = 0): unknown {
  if (depth > 3) return value;
  if (Array.isArray(value)) return value.map((item) => patchEntries(item, cardId, patch, depth + 1));
  if (!isRecord(value)) return value;
  if (value.id === cardId) return { ...value, ...patch };
  return Object.fromEntries(Object.entries(value).map(([key, item]) => [key, patchEntries(item, cardId, patch, depth + 1)]));
}

function patchDetail(client: QueryClient, cardUuid: string | undefined, patch: Fields): void {
  if (!cardUuid) return;
  const key = queryKeys.cardDataV2(cardUuid);
  const detail = client.getQueryData<CardDetail>(key);
  if (!detail?.card) return;
  const patched: CardDetail = { ...detail, card: { ...detail.card, ...patch } };
  client.setQueryData(key, patched);
  mirrorCardDetail(patched);
}

function queryKeysOf(variables: CardUpdateVariables): QueryKey[] {
  return [queryKeys.subtask(), ...BASE_KEYS, ...(variables.invalidateQueryKeys ?? [])];
}

const scopesOf = (variables: CardUpdateVariables) => [...BASE_SCOPES, ...(variables.invalidateScopes ?? [])];

/**
 * The update shown at once: the card's queries cancelled and kept for a rollback, the card
 * patched in every cached copy (the "card-updated" event raised); answers what was kept.
 */
export async function showCardUpdate(client: QueryClient, cardId: number, cardUuid: string | undefined, variables: CardUpdateVariables): Promise<CardQuerySnapshot> {
  const keys = queryKeysOf(variables);
  await Promise.all([cancelCardFamilies(client, scopesOf(variables)), cancelCardQueries(client, keys)]);
  const snapshot = [...snapshotCardFamilies(client, scopesOf(variables)), ...snapshotCardQueries(client, keys)];
  const patch = cachedCardPatch(variables);
  patchCardEverywhere(client, { cardId, cardUuid }, (card) => ({ ...card, ...patch }));
  client.setQueriesData({ queryKey: ["cards-per-day"] }, (data: unknown) => patchEntries(data, cardId, patch));
  patchDetail(client, cardUuid, patch);
  return snapshot;
}

export function useUpdateCardMutation(cardId: number, options: { onSuccess?: (answer: unknown) => void } = {}, cardUuid?: string) {
  const client = useQueryClient();
  return useMutation<unknown, Error, CardUpdateVariables, UpdateContext>({
    networkMode: "always",
    onMutate: async (variables) => {
      if (!Number.isFinite(cardId)) return { snapshot: [] };
      const snapshot = await showCardUpdate(client, cardId, cardUuid, variables);
      variables.onOptimisticUpdate?.();
      return { snapshot };
    },
    mutationFn: async (variables) => {
      if (!Number.isFinite(cardId)) {
        throw new Error(`useUpdateCardMutation: card_id inválido (card_id=${cardId}, uuid=${cardUuid ?? "nenhum"})`);
      }
      const local = cachedCardPatch(variables);
      const previous = await patchCardLocally(cardId, local, cardUuid);
      const outcome = await updateCardViaQueue(queuedUpdatePayload(cardId, variables), previous);
      if (outcome.status !== "confirmed") return undefined;
      const conflicting = queuedCascadeConflict(outcome.answer);
      if (conflicting) {
        // nothing changed on the server: the local row goes back until the user answers
        if (previous) await patchCardLocally(cardId, previous, cardUuid);
        throw new CascadeConflict(conflicting);
      }
      return outcome.answer;
    },
    onSuccess: (answer, variables) => {
      const card = isRecord(answer) && isRecord(answer.card) ? answer.card : answer;
      applyServerCard(client, card);
      if (variables.id !== undefined && variables.name !== undefined) {
        client.setQueriesData({ queryKey: queryKeys.subtask() }, (data: unknown) => patchEntries(data, variables.id as number, { title: variables.name }));
      }
      options.onSuccess?.(answer);
    },
    onError: (_error, variables, context) => {
      if (context) restoreCardQueries(client, context.snapshot);
      variables.onErrorRollback?.();
    },
    onSettled: (_answer, _error, variables) => {
      void invalidateCardFamilies(client, scopesOf(variables), { refetchType: "none" });
      for (const queryKey of queryKeysOf(variables)) void client.invalidateQueries({ queryKey, refetchType: "none" });
    },
  });
}
