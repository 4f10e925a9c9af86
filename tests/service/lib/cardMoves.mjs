// Where a card sits: its move to another environment, under another card, a new link to
// a column of another environment, a link's column, and its place in a board column.
// Every change goes through the access rule and is recorded in the change log.

import { HttpError } from "./http.mjs";
import { ancestorsOf, environmentById } from "./cardStore.mjs";
import { authorizeCard } from "./cardAccess.mjs";
import { findCardPivot, recordChange } from "./changeLog.mjs";
import { cardRow, isId, nextPivotId, recordCard, requireColumn, requireEnvironmentLevel } from "./cardWrites.mjs";

const numberOf = (value) => (typeof value === "string" && /^\d+$/.test(value) ? Number(value) : value);

/** The column named by `columnRef` when it belongs to the environment and the user may edit there; else 404, 403 or 422. */
export function columnOfEnvironment(state, user, columnRef, environmentRef) {
  const environmentId = numberOf(environmentRef);
  if (!isId(environmentId)) throw new HttpError(422, { message: "The environment id field is required." });
  requireEnvironmentLevel(state, user, environmentId, "edit");
  const column = requireColumn(state.cardStore, columnRef);
  if (column.environment_id !== environmentId) throw new HttpError(422, { message: "A coluna não pertence ao ambiente de destino." });
  return column;
}

const originPivot = (card) => card.card_pivots.find((place) => place.default_environment > 0) ?? card.card_pivots[0] ?? null;
const pivotsInColumn = (store, columnId) =>
  [...store.cards.values()].flatMap((card) => card.card_pivots ?? []).filter((place) => place.pipeline_id === columnId);

/**
 * Puts the card's home link in the column, at its end: a link the card already has in that
 * environment becomes its home and the old home link goes; else the home link moves.
 */
export function placeCard(state, card, column) {
  const store = state.cardStore;
  const environmentId = column.environment_id;
  const sortCard = pivotsInColumn(store, column.id).filter((place) => place.card_id !== card.id).length;
  const origin = originPivot(card);
  const there = card.card_pivots.find((place) => place.environment_id === environmentId);
  if (there && origin && there !== origin) {
    recordChange(state, "card_pivots", origin.id, "delete");
    card.card_pivots = card.card_pivots.filter((place) => place !== origin);
  }
  const home = there ?? origin;
  if (home) Object.assign(home, { environment_id: environmentId, pipeline_id: column.id, default_environment: environmentId, sort_card: sortCard });
  else card.card_pivots.push({ id: nextPivotId(store), card_id: card.id, environment_id: environmentId, pipeline_id: column.id, default_environment: environmentId, sort_card: sortCard });
}

/**
 * PUT /card/move-environment and PUT /subtask/move-environment: the card goes to a column
 * of the destination environment (a subtask leaving its parent); without `options.copy_data`
 * its custom-field values are dropped.
 */
export function moveToEnvironment(state, user, body, { leavesParent }) {
  const card = authorizeCard(state, user, body.card_id, "edit");
  const column = columnOfEnvironment(state, user, body.pipeline_id, body.destination_environment_id);
  placeCard(state, card, column);
  if (!body.options?.copy_data) card.content_inputs = [];
  if (leavesParent) card.parent_card_id = null;
  return { card: cardRow(card), seq: recordCard(state, card) };
}

/** PUT /task/move-subtask/{id}: the card goes under another card, in the given column or its parent's. */
export function becomeSubtask(state, user, ref, body) {
  const card = authorizeCard(state, user, ref, "edit");
  const parentId = numberOf(body.parent_card_id);
  if (!isId(parentId)) throw new HttpError(422, { message: "The parent card id field is required." });
  const parent = authorizeCard(state, user, parentId, "edit");
  if (parent.id === card.id || ancestorsOf(state.cardStore, parent).some((ancestor) => ancestor.id === card.id)) {
    throw new HttpError(422, { message: "Uma tarefa não pode ficar sob si mesma nem sob as suas subtarefas." });
  }
  const parentHome = originPivot(parent);
  const column = body.pipeline_id === null || body.pipeline_id === undefined ? requireColumn(state.cardStore, parentHome?.pipeline_id) : requireColumn(state.cardStore, body.pipeline_id);
  requireEnvironmentLevel(state, user, column.environment_id, "edit");
  placeCard(state, card, column);
  card.parent_card_id = parent.id;
  return { card: cardRow(card), seq: recordCard(state, card) };
}

/** POST /card/addcardpivot: a link to a column of another environment; a repeat answers the link the card has there. */
export function addCardPivot(state, user, body) {
  const card = authorizeCard(state, user, body.card_id, "edit");
  const column = columnOfEnvironment(state, user, body.pipeline_id, body.environment_id);
  const held = card.card_pivots.find((place) => place.environment_id === column.environment_id);
  if (held) return { created: false, answer: { card_pivot: held, seq: state.changes.seq } };
  const pivot = {
    id: nextPivotId(state.cardStore),
    card_id: card.id,
    environment_id: column.environment_id,
    pipeline_id: column.id,
    default_environment: Number(body.default_environment) || 0,
    sort_card: Number(body.sort_card) || 0,
  };
  card.card_pivots.push(pivot);
  return { created: true, answer: { card_pivot: pivot, seq: recordCard(state, card) } };
}

function authorizePivot(state, user, pivotRef) {
  const found = findCardPivot(state.cardStore, numberOf(pivotRef));
  if (!found) throw new HttpError(404, { message: "Vínculo do card não encontrado." });
  authorizeCard(state, user, found.card.id, "edit");
  return found;
}

/**
 * DELETE /card/deletepivot/{pivot}: the card leaves that environment. A subtask's last place
 * stays, off the board (`removed` false: the subtask lives on inside its parent); any
 * other card keeps at least one place.
 */
export function deleteCardPivot(state, user, pivotRef) {
  const { card, pivot } = authorizePivot(state, user, pivotRef);
  if (card.card_pivots.length === 1) {
    if (card.parent_card_id === null || card.parent_card_id === undefined) throw new HttpError(422, { message: "O card precisa de ao menos um ambiente." });
    pivot.shows_on_board = false;
    return { removed: false, seq: recordCard(state, card) };
  }
  recordChange(state, "card_pivots", pivot.id, "delete");
  card.card_pivots = card.card_pivots.filter((place) => place !== pivot);
  return { removed: true, seq: recordCard(state, card) };
}

/** PUT /cardpivot/update-pipeline-id/{pivot}: the link's column, in the link's environment. */
export function updatePivotColumn(state, user, pivotRef, body) {
  const { card, pivot } = authorizePivot(state, user, pivotRef);
  const column = columnOfEnvironment(state, user, body.pipeline_id, pivot.environment_id);
  Object.assign(pivot, { pipeline_id: column.id, sort_card: Number(body.sort_card) || 0 });
  return { card_pivot: pivot, seq: recordCard(state, card) };
}

/** Where the link goes in the column's own order so that it shows at `position` among the links the view shows. */
function orderIndex(others, shown, position, view) {
  if (view.sortBy !== "sort") return Math.min(position, others.length);
  const at = (pivotId) => others.findIndex((place) => place.id === pivotId);
  const anchor = shown[position];
  if (anchor) return view.order === "desc" ? at(anchor.card_pivot_id) + 1 : at(anchor.card_pivot_id);
  const last = shown.at(-1);
  if (!last) return view.order === "desc" ? 0 : others.length;
  return view.order === "desc" ? at(last.card_pivot_id) : at(last.card_pivot_id) + 1;
}

/**
 * PUT /card/order: the link goes to `to_position` among the column's links as the view
 * sent (sort, order, search, filters) shows them; under another sort than "sort" it goes to
 * that index of the column's own order. The column is numbered again from 0. Answers the
 * card, its place under the view (null when the view does not show it) and the view's total.
 * `viewOf` reads the view from the body; `itemsUnder` lists a column's items under a view.
 */
export function moveInBoard(state, user, body, { viewOf, itemsUnder }) {
  const { card, pivot } = authorizePivot(state, user, body.card_pivots_id);
  const column = columnOfEnvironment(state, user, body.pipeline_id, pivot.environment_id);
  const position = numberOf(body.to_position);
  if (!Number.isInteger(position) || position < 0) throw new HttpError(422, { message: "The to position must be a non-negative integer." });
  const view = viewOf(body);
  const environment = environmentById(state, column.environment_id);
  const shown = itemsUnder(state, user, environment, column.id, view).filter((item) => item.card_pivot_id !== pivot.id);
  const others = pivotsInColumn(state.cardStore, column.id)
    .filter((place) => place !== pivot)
    .sort((a, b) => a.sort_card - b.sort_card);
  const index = orderIndex(others, shown, position, view);
  const ordered = [...others.slice(0, index), pivot, ...others.slice(index)];
  pivot.pipeline_id = column.id;
  ordered.forEach((place, sortCard) => {
    if (place.sort_card === sortCard) return;
    place.sort_card = sortCard;
    if (place !== pivot) recordChange(state, "card_pivots", place.id, "upsert");
  });
  const seq = recordCard(state, card);
  const after = itemsUnder(state, user, environment, column.id, view);
  const place = after.findIndex((item) => item.card_pivot_id === pivot.id);
  return { card: cardRow(card), to: { view_position: place < 0 ? null : place, view_total: after.length }, seq };
}
