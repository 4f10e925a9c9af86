// The queued due-date change of a card ("due-date", PUT /card/{id}/subtask/update-dates):
// shown at once in every cached copy of the card and in the subtask lists, confirmed with
// the card the server loads with its relations, taken back when it fails. A card named by
// uuid is matched by uuid as well, in the card caches and in the subtask rows.

import { useMutation, useQueryClient, type QueryClient } from "@tanstack/react-query";
import { queryKeys } from "../../core/query/queryKeys";
import { cardFieldViaQueue, enqueueCardField } from "../data/cardActions";
import { cancelCardQueries, findCachedCard, mergeServerCard, patchCardEverywhere, restoreCardQueries, snapshotCardQueries, type CardQuerySnapshot, type CardTarget } from "../cardCache";
import { fetchCardWithRelation } from "../cardApi";
import { patchSubtaskRows } from "../subtaskRows";
import { CascadeConflict, queuedCascadeConflict } from "./cascade";
import { dueEndOrStart } from "./dueDates";
import { answeredCard } from "../cardOfAnswer";

export interface DueDateVariables {
  /** A uuid, or the server id as digits. */
  cardId: string;
  dueDate: string | null;
  /** Defaults to `dueDate`. */
  dueEnd?: string | null;
  cascade_subtasks?: true;
  parentCardId?: number | string | null;
}

interface DueDateContext {
  snapshot: CardQuerySnapshot;
}

const SUBTASK_LISTS = [queryKeys.subtask()];
const isDigits = (text: string) => /^\d+$/.test(text);

/** The card as the queue and the caches name it: a uuid (it holds "-") or its number. */
export function dueDateTarget(cardId: string): CardTarget {
  const text = cardId.trim();
  return text.includes("-") ? { cardUuid: text } : { cardId: isDigits(text) ? Number(text) : text };
}

function patchDueDates(client: QueryClient, target: CardTarget, fields: { due_start: unknown; due_end: unknown }): void {
  patchCardEverywhere(client, target, (card) => ({ ...card, ...fields }));
  patchSubtaskRows(client, target, (row) => ({ ...row, ...fields }));
}

/** The card's server id: from its digits, else from the answer's card, else from a cached copy. */
function serverIdOf(client: QueryClient, target: CardTarget, answer: unknown): number | undefined {
  if (typeof target.cardId === "number") return target.cardId;
  const answered = answeredCard(answer)?.id;
  if (typeof answered === "number") return answered;
  const cached = findCachedCard(client, "cardDataV2", target) ?? findCachedCard(client, "environment-board", target);
  return typeof cached?.id === "number" ? cached.id : undefined;
}

async function confirmWithServerCard(client: QueryClient, target: CardTarget, answer: unknown): Promise<void> {
  const id = serverIdOf(client, target, answer);
  if (id === undefined) return;
  try {
    const loaded = await fetchCardWithRelation(id);
    const card = answeredCard(loaded);
    if (!card) return;
    const confirmed: CardTarget = { cardId: id, cardUuid: target.cardUuid ?? card.uuid };
    patchCardEverywhere(client, confirmed, mergeServerCard(card));
    patchSubtaskRows(client, confirmed, (row) => ({ ...row, due_start: card.due_start ?? null, due_end: card.due_end ?? null }));
  } catch (error) {
    console.error("Error confirming due date", error);
  }
}

export function useUpdateDueDateMutation() {
  const client = useQueryClient();
  return useMutation<unknown, Error, DueDateVariables, DueDateContext>({
    networkMode: "always",
    onMutate: async ({ cardId, dueDate, dueEnd }) => {
      await cancelCardQueries(client, SUBTASK_LISTS);
      const snapshot = snapshotCardQueries(client, SUBTASK_LISTS);
      patchDueDates(client, dueDateTarget(cardId), { due_start: dueDate, due_end: dueEndOrStart(dueEnd, dueDate) });
      return { snapshot };
    },
    mutationFn: async ({ cardId, dueDate, dueEnd, cascade_subtasks }) => {
      const target = dueDateTarget(cardId);
      const outcome = await cardFieldViaQueue({
        op: "due-date",
        cardId: (target.cardUuid ?? target.cardId) as string | number,
        dueDate,
        dueEnd: dueEndOrStart(dueEnd, dueDate),
        ...(cascade_subtasks ? { cascadeSubtasks: true } : {}),
      });
      if (outcome.status !== "confirmed") return undefined;
      const conflicting = queuedCascadeConflict(outcome.answer);
      if (conflicting) throw new CascadeConflict(conflicting);
      await confirmWithServerCard(client, target, outcome.answer);
      return outcome.answer;
    },
    onError: (_error, _variables, context) => {
      if (context) restoreCardQueries(client, context.snapshot);
    },
  });
}

/** Queues a due-date change held while the card was being created, for its server id or its queued uuid; answers once it is stored. */
export function queueHeldDueDate(cardId: number | string, held: { dueDate: string | null; dueEnd: string | null }) {
  return enqueueCardField({ op: "due-date", cardId, dueDate: held.dueDate, dueEnd: dueEndOrStart(held.dueEnd, held.dueDate) });
}
