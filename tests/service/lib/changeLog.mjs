// The stand-in's one change sequence and its log, for GET /sync: every change to a card,
// a column or a card's column link is recorded as (seq, resource, id, upsert or delete).
// The log keeps the latest `keep` entries; a sequence older than the oldest change kept
// (or ahead of the sequence) can only be answered with a full refetch.

import { mayActOnCard } from "./cardAccess.mjs";
import { environmentById } from "./cardStore.mjs";

export const SYNC_RESOURCES = ["cards", "pipelines", "card_pivots"];
const DEFAULT_KEEP = 1000;

export function createChangeLog() {
  return {
    seq: 0,
    /** Every change after `floor` is in `entries`. */
    floor: 0,
    entries: [], // { seq, resource, id, kind: "upsert" | "delete", viewers: user ids (deletes) }
    keep: DEFAULT_KEEP,
    forceFullRefetch: false,
  };
}

function trim(log) {
  while (log.entries.length > log.keep) log.floor = log.entries.shift().seq;
  if (log.entries.length === 0) log.floor = log.seq;
}

/** Data arrived without single changes (fixtures): earlier sequences can only refetch. */
export function markBulkChange(log) {
  log.seq += 1;
  log.floor = log.seq;
  log.entries = [];
}

export function setKept(log, keep) {
  log.keep = keep;
  trim(log);
}

/** The card's column link with that id, with the card holding it. */
export function findCardPivot(store, id) {
  for (const card of store.cards.values()) {
    const pivot = (card.card_pivots ?? []).find((place) => place.id === id);
    if (pivot) return { card, pivot };
  }
  return null;
}

const members = (state, environmentId) => environmentById(state, environmentId)?.members ?? [];

/** The users who may see the record now. */
export function viewersOf(state, resource, id) {
  const store = state.cardStore;
  if (resource === "pipelines") return members(state, store.columns.get(id)?.environment_id);
  if (resource === "card_pivots") return members(state, findCardPivot(store, id)?.pivot.environment_id);
  const card = store.cards.get(id);
  return card ? [...state.users.keys()].filter((userId) => mayActOnCard(state, card, userId, "view")) : [];
}

/**
 * Records a change and answers the new sequence. Record a deletion before the record
 * goes, so that the log knows who could see it.
 */
export function recordChange(state, resource, id, kind) {
  const log = state.changes;
  log.seq += 1;
  log.entries.push({ seq: log.seq, resource, id, kind, viewers: kind === "delete" ? viewersOf(state, resource, id) : [] });
  trim(log);
  return log.seq;
}

/** A change /sync does not carry (an environment's): the sequence moves on; answers it. */
export function advanceSeq(state) {
  state.changes.seq += 1;
  return state.changes.seq;
}

const ROW_ONLY_FIELDS = new Set(["history", "comments", "content_inputs", "card_pivots"]);

/** The record as /sync sends it, or null when it is gone or out of the user's sight. */
function currentRow(state, resource, id, user) {
  const store = state.cardStore;
  if (resource === "cards") {
    const card = store.cards.get(id);
    if (!card || !mayActOnCard(state, card, user.id, "view")) return null;
    return Object.fromEntries(Object.entries(card).filter(([field]) => !ROW_ONLY_FIELDS.has(field)));
  }
  if (!viewersOf(state, resource, id).includes(user.id)) return null;
  return structuredClone(resource === "pipelines" ? store.columns.get(id) : findCardPivot(store, id).pivot);
}

/** What changed after `since` that the user may see, by resource; `full` when the log cannot tell. */
export function changesFor(state, user, since) {
  const log = state.changes;
  const full = log.forceFullRefetch || since < log.floor || since > log.seq;
  log.forceFullRefetch = false;
  if (full) return { seq: log.seq, full, resources: {} };
  const last = new Map(); // "resource:id" → latest entry
  for (const entry of log.entries) if (entry.seq > since) last.set(`${entry.resource}:${entry.id}`, entry);
  const resources = Object.fromEntries(SYNC_RESOURCES.map((name) => [name, { upserted: [], deleted: [] }]));
  for (const entry of last.values()) {
    const bucket = resources[entry.resource];
    if (entry.kind === "delete") {
      if (entry.viewers.includes(user.id)) bucket.deleted.push(entry.id);
      continue;
    }
    const row = currentRow(state, entry.resource, entry.id, user);
    if (row) bucket.upserted.push(row);
  }
  return { seq: log.seq, full, resources };
}
