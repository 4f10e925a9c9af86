// The queued due-date change of a card ("due-date", PUT /card/{id}/subtask/update-dates):
// shown at once in every cached copy of the card and in the subtask lists, confirmed with
// the card the server loads with its relations, taken back when it fails. A card named by
// uuid is matched by uuid as well, in the card caches and in the subtask rows.

import { useMutation, useQueryClient, type QueryClient } from "@tanstack/react-query";
import { queryKeys } from "../../core/query/queryKeys";
import { enqueueCardField, queueCardField } from "../data/cardActions";
import { cancelCardQueries, findCachedCard, mergeServerCard, patchCardEverywhere, type CardTarget, type Fields } from "../cardCache";
import { fetchCardWithRelation } from "../cardApi";
import { patchCardLocally, restoreCardLocally } from "../data/localCardWrites";
import type { LocalChange } from "../../offline/queuedWrite";
import { findSubtaskRow, patchSubtaskRows } from "../subtaskRows";
import { CascadeConflict, queuedCascadeConflict } from "./cascade";
import { dueEndOrStart } from "./dueDates";
import { answeredCard } from "../cardOfAnswer";

export interface DueDateVariables {
  /** A uuid, or the server id as digits. */
  cardId: string;
  dueDate: string | null;
  /** Defaults to `dueDate`. */
  dueEnd?: string | null;
  cascadeSubtasks?: true;
  parentCardId?: number | string | null;
}

type DueFields = { due_start: unknown; due_end: unknown };

const SUBTASK_LISTS = [queryKeys.subtask()];
const isDigits = (text: string) => /^\d+$/.test(text);

/** The card as the queue and the caches name it: a uuid (it holds "-") or its number. */
export function dueDateTarget(cardId: string): CardTarget {
  const text = cardId.trim();
  return text.includes("-") ? { cardUuid: text } : { cardId: isDigits(text) ? Number(text) : text };
}

function patchDueDates(client: QueryClient, target: CardTarget, fields: DueFields): void {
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

/** The card as the caches show it before the change: the open detail's, else a board's. */
function cachedCard(client: QueryClient, target: CardTarget): Fields | null {
  return findCachedCard(client, "cardDataV2", target) ?? findCachedCard(client, "environment-board", target) ?? findCachedCard(client, "pipeline-cards-by-column", target) ?? null;
}

const dueFieldsOf = (card: Fields): DueFields => ({ due_start: card.due_start ?? null, due_end: card.due_end ?? null });

/**
 * The change as the queue's local change: the stored row read and patched before any cached
 * copy (the detail's is mirrored into the store), then the card and its subtask rows patched;
 * the card before it kept as the action's previous state. `undo` puts the row and the dates
 * shown before back.
 */
function localDueDates(client: QueryClient, target: CardTarget, fields: DueFields): LocalChange {
  let stored: Fields | null = null;
  let shown: DueFields | null = null;
  return {
    write: async () => {
      const cached = cachedCard(client, target);
      const row = findSubtaskRow(client, target);
      const uuid = typeof target.cardUuid === "string" ? target.cardUuid : undefined;
      stored = await patchCardLocally(typeof target.cardId === "number" ? target.cardId : undefined, fields, uuid);
      const before = stored ?? (cached ? { ...cached } : null);
      const seen = before ?? row;
      shown = seen ? dueFieldsOf(seen) : null;
      await cancelCardQueries(client, SUBTASK_LISTS);
      patchDueDates(client, target, fields);
      return before;
    },
    undo: async () => {
      if (stored) await restoreCardLocally(stored);
      if (shown) patchDueDates(client, target, shown);
    },
  };
}

export function useUpdateDueDateMutation() {
  const client = useQueryClient();
  return useMutation<unknown, Error, DueDateVariables>({
    networkMode: "always",
    mutationFn: async ({ cardId, dueDate, dueEnd, cascadeSubtasks }) => {
      const target = dueDateTarget(cardId);
      const fields = { due_start: dueDate, due_end: dueEndOrStart(dueEnd, dueDate) };
      const local = localDueDates(client, target, fields);
      const payload = {
        op: "due-date",
        cardId: (target.cardUuid ?? target.cardId) as string | number,
        dueDate,
        dueEnd: fields.due_end,
        ...(cascadeSubtasks ? { cascadeSubtasks: true } : {}),
      };
      const outcome = await (await queueCardField(payload, local)).outcome;
      if (outcome.status !== "confirmed") return undefined;
      const conflicting = queuedCascadeConflict(outcome.answer);
      if (conflicting) {
        await local.undo();
        throw new CascadeConflict(conflicting);
      }
      await confirmWithServerCard(client, target, outcome.answer);
      return outcome.answer;
    },
  });
}

/** Queues a due-date change held while the card was being created, for its server id or its queued uuid; answers once it is stored. */
export function queueHeldDueDate(cardId: number | string, held: { dueDate: string | null; dueEnd: string | null }) {
  return enqueueCardField({ op: "due-date", cardId, dueDate: held.dueDate, dueEnd: dueEndOrStart(held.dueEnd, held.dueDate) });
}
