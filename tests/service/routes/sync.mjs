// The incremental synchronisation: GET /sync?seq=n answers the cards, columns and card
// links changed after n for the signed-in user, from the one change sequence of
// lib/changeLog.mjs, whatever enterprise the tab is in. Test control changes the records
// directly, forces a full refetch and sets how much of the log is kept.

import { HttpError, bearerToken } from "../lib/http.mjs";
import { userForToken } from "../lib/state.mjs";
import { SYNC_RESOURCES, changesFor, findCardPivot, recordChange, setKept } from "../lib/changeLog.mjs";

const NON_NEGATIVE_INTEGER = /^\d+$/;

function signedInUser({ state, headers }) {
  const user = userForToken(state, bearerToken(headers));
  if (!user) throw new HttpError(401, { message: "Unauthenticated." });
  return user;
}

const isId = (value) => Number.isSafeInteger(value) && value > 0;

function upsertRecord(store, resource, row) {
  if (resource === "pipelines") {
    const held = store.columns.get(row.id);
    if (!held && !isId(row.environment_id)) throw new HttpError(422, { message: "A new column needs its environment_id." });
    store.columns.set(row.id, { ...held, ...structuredClone(row) });
  } else if (resource === "cards") {
    const held = store.cards.get(row.id);
    if (!held && typeof row.uuid !== "string") throw new HttpError(422, { message: "A new card needs its uuid." });
    store.cards.set(row.id, { card_pivots: [], responsable: [], label_cards_active: [], history: [], comments: [], ...held, ...structuredClone(row) });
  } else {
    const found = findCardPivot(store, row.id);
    const card = store.cards.get(row.card_id ?? found?.card.id);
    if (!card) throw new HttpError(422, { message: "A card link needs the card_id of a known card." });
    if (found && found.card !== card) found.card.card_pivots = found.card.card_pivots.filter((place) => place.id !== row.id);
    card.card_pivots = [...card.card_pivots.filter((place) => place.id !== row.id), { ...found?.pivot, ...structuredClone(row), card_id: card.id }];
  }
}

function deleteRecord(store, resource, id) {
  if (resource === "pipelines") store.columns.delete(id);
  else if (resource === "cards") store.cards.delete(id);
  else {
    const found = findCardPivot(store, id);
    if (found) found.card.card_pivots = found.card.card_pivots.filter((place) => place.id !== id);
  }
}

/** {resource, upserted?: rows with `id`, deleted?: ids} */
function readChanges(body) {
  if (!SYNC_RESOURCES.includes(body?.resource)) throw new HttpError(422, { message: `resource: one of ${SYNC_RESOURCES.join(", ")}` });
  const upserted = body.upserted ?? [];
  const deleted = body.deleted ?? [];
  if (!Array.isArray(upserted) || !upserted.every((row) => typeof row === "object" && row !== null && isId(row.id))) {
    throw new HttpError(422, { message: "upserted: records with a positive integer id" });
  }
  if (!Array.isArray(deleted) || !deleted.every(isId)) throw new HttpError(422, { message: "deleted: positive integer ids" });
  return { resource: body.resource, upserted, deleted };
}

export function syncRoutes(router) {
  router.get("/sync", (context) => {
    const user = signedInUser(context);
    const text = context.query.get("seq") ?? "";
    if (!NON_NEGATIVE_INTEGER.test(text) || !Number.isSafeInteger(Number(text))) {
      throw new HttpError(422, { message: "The seq must be a non-negative integer." });
    }
    const { seq, full, resources } = changesFor(context.state, user, Number(text));
    return { status: 200, body: { data: { seq, full_refetch_required: full, resources } } };
  });
}

export function syncControlRoutes(router) {
  router.post("/sync/changes", ({ state, body }) => {
    const { resource, upserted, deleted } = readChanges(body);
    for (const row of upserted) {
      upsertRecord(state.cardStore, resource, row);
      recordChange(state, resource, row.id, "upsert");
    }
    for (const id of deleted) {
      recordChange(state, resource, id, "delete");
      deleteRecord(state.cardStore, resource, id);
    }
    return { status: 200, body: { seq: state.changes.seq } };
  });

  router.post("/sync/full-refetch", ({ state }) => {
    state.changes.forceFullRefetch = true;
    return { status: 200, body: { seq: state.changes.seq } };
  });

  router.put("/sync/log", ({ state, body }) => {
    const keep = body?.keep;
    if (!Number.isSafeInteger(keep) || keep < 0) throw new HttpError(422, { message: "keep: a non-negative integer" });
    setKept(state.changes, keep);
    return { status: 200, body: { seq: state.changes.seq, kept: state.changes.entries.length } };
  });
}
