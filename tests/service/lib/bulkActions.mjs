// Bulk card actions: each starts a running record that completes after a few polls of
// GET /bulk-actions/{id} or a short while, whichever comes first, with the cards it
// changed (`succeeded`, each recorded in the change log) and those it left (`skipped`,
// with a reason), and publishes "card.bulk_action.completed" on the user's channel. A
// control call makes the next one fail instead.

import { HttpError } from "./http.mjs";
import { publishTo } from "./channels.mjs";
import { findCard } from "./cardStore.mjs";
import { mayActOnCard } from "./cardAccess.mjs";
import { recordCard } from "./cardWrites.mjs";
import { columnOfEnvironment, placeCard } from "./cardMoves.mjs";

export const POLLS_TO_COMPLETE = 2;
export const COMPLETE_AFTER_MS = 300;

/** The action each bulk path runs, with the right it needs and what it changes on a card. */
export const BULK_ACTIONS = {
  delete: { method: "POST", path: "/card/bulk-delete", right: "edit", apply: (card) => (card.deleted_at = new Date().toISOString()) },
  moveEnvironment: {
    method: "PUT",
    path: "/card/bulk-move-environment",
    right: "edit",
    apply: (card, body, { state, user }) => {
      placeCard(state, card, columnOfEnvironment(state, user, body.pipeline_id, body.destination_environment_id));
      if (!body.options?.copy_data) card.content_inputs = [];
    },
  },
  moveSubtask: { method: "PUT", path: "/card/bulk-move-subtask", right: "edit", apply: (card, body) => (card.parent_card_id = body.parent_card_id ?? null) },
  setPriority: { method: "PUT", path: "/card/bulk-priority", right: "edit", apply: (card, body) => (card.priority = body.priority ?? null) },
  setDueDate: { method: "PUT", path: "/card/bulk-due-date", right: "edit", apply: (card, body) => (card.due_start = body.due_start ?? null) },
  mergeResponsables: { method: "POST", path: "/card/bulk-responsables", right: "edit", apply: () => {} },
  mergeLabels: { method: "POST", path: "/card/bulk-labels", right: "edit", apply: () => {} },
  setStatus: { method: "PUT", path: "/card/bulk-finish", right: "edit", apply: (card, body) => (card.finished_at = body.finished_at ?? null) },
};

/** The record as GET /bulk-actions/{id} answers it. */
export function bulkActionAnswer(record) {
  const { user_id: _user, polls_left: _polls, body: _body, ...fields } = record;
  return fields;
}

function runOn(state, record) {
  const action = BULK_ACTIONS[record.action];
  const succeeded = [];
  const skipped = [];
  for (const id of record.body.card_ids ?? []) {
    const card = findCard(state.cardStore, id);
    if (!card) skipped.push({ id, reason: "not_found" });
    else if (!mayActOnCard(state, card, record.user_id, action.right)) skipped.push({ id, reason: "forbidden" });
    else {
      try {
        action.apply(card, record.body, { state, user: state.users.get(record.user_id) });
      } catch (error) {
        if (!(error instanceof HttpError)) throw error;
        skipped.push({ id, reason: error.status === 404 ? "not_found" : "forbidden" });
        continue;
      }
      recordCard(state, card);
      succeeded.push(card.id);
    }
  }
  return { succeeded, skipped };
}

/** Completes a running record once; a record of a state that was reset since is left alone. */
export function completeBulkAction(state, realtime, record) {
  if (record.status !== "running" || state.cardStore.bulkActions.get(record.id) !== record) return;
  if (record.fails) {
    Object.assign(record, { status: "failed", error_message: "A ação em massa falhou." });
  } else {
    const { succeeded, skipped } = runOn(state, record);
    Object.assign(record, { status: "completed", succeeded: succeeded.length, succeeded_ids: succeeded, skipped, skipped_count: skipped.length });
  }
  const payload = { bulk_action_id: record.id, ...bulkActionAnswer(record) };
  if (record.body.parent_card_id != null) payload.parent_card_id = record.body.parent_card_id;
  publishTo(realtime, { user: record.user_id }, "card.bulk_action.completed", payload);
}

export function startBulkAction(state, realtime, user, action, body) {
  const store = state.cardStore;
  const record = {
    id: store.nextBulkActionId++,
    action,
    status: "running",
    card_count: (body.card_ids ?? []).length,
    succeeded: 0,
    skipped_count: 0,
    skipped: [],
    error_message: null,
    user_id: user.id,
    polls_left: POLLS_TO_COMPLETE,
    fails: store.failNextBulkAction,
    body: structuredClone(body),
  };
  store.failNextBulkAction = false;
  store.bulkActions.set(record.id, record);
  setTimeout(() => completeBulkAction(state, realtime, record), COMPLETE_AFTER_MS).unref();
  return record;
}

/** A poll: the running record counts down to its completion. */
export function pollBulkAction(state, realtime, record) {
  if (record.status === "running" && --record.polls_left <= 0) completeBulkAction(state, realtime, record);
  return bulkActionAnswer(record);
}
