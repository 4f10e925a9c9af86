// The stand-in's writes of a card's responsibles, tags and due dates, on the card store's
// access rule (editing the card) and recorded in the change log:
// - a responsible must be a user of the card's environments, or of the enterprise for a
//   private task (else 422); a role is one of "edit_content", "comment" and "view";
// - a tag must be one of the card's environments' tags (else 422);
// - a due date that falls before some subtasks' is refused with 409 and those subtasks
//   unless `cascade_subtasks`, which moves them to the new date.

import { HttpError } from "./http.mjs";
import { cardEnvironments, environmentById, nextStoreId } from "./cardStore.mjs";
import { authorizeCard, isPrivateCard, reachesLevel, environmentRole } from "./cardAccess.mjs";
import { cardRow, cascadeDueDates, isId, recordCard, setCardFields } from "./cardWrites.mjs";

const ROLES = new Set(["edit_content", "comment", "view"]);

function enterpriseOfCard(state, card) {
  return [...state.enterprises.values()].find((enterprise) => enterprise.id === card.enterprise_id) ?? null;
}

/** The user may be a responsible of the card: known, and where the card lives. */
function requireCandidate(state, card, userId) {
  if (!isId(userId) || !state.users.has(userId)) throw new HttpError(422, { message: "Usuário não encontrado." });
  if (isPrivateCard(card)) {
    if (!(enterpriseOfCard(state, card)?.members ?? []).includes(userId)) throw new HttpError(422, { message: "O usuário não faz parte da empresa." });
    return;
  }
  if (!cardEnvironments(state, card).some((environment) => (environment.members ?? []).includes(userId))) {
    throw new HttpError(422, { message: "O usuário não faz parte do ambiente." });
  }
}

function requireRole(role) {
  if (role !== undefined && role !== null && !ROLES.has(role)) throw new HttpError(422, { message: "The role is invalid." });
  return role ?? null;
}

/** POST /responsablecard: a responsible once per user; the role replaces an earlier one. */
export function addResponsible(state, user, body) {
  const card = authorizeCard(state, user, body.card_id, "edit");
  requireCandidate(state, card, body.user_id);
  const role = requireRole(body.role);
  card.responsable = [...card.responsable.filter((entry) => entry.user_id !== body.user_id), { user_id: body.user_id, role }];
  return { card: cardRow(card), seq: recordCard(state, card) };
}

function requireResponsible(card, userId) {
  const entry = card.responsable.find((held) => String(held.user_id) === String(userId));
  if (!entry) throw new HttpError(404, { message: "Responsável não encontrado." });
  return entry;
}

/** DELETE /responsablecard/{card}/user/{user}; 404 when the user is no responsible. */
export function removeResponsible(state, user, ref, userId) {
  const card = authorizeCard(state, user, ref, "edit");
  const entry = requireResponsible(card, userId);
  card.responsable = card.responsable.filter((held) => held !== entry);
  return { card: cardRow(card), seq: recordCard(state, card) };
}

/** PATCH /responsablecard/{card}/user/{user}: the responsible's role. */
export function setResponsibleRole(state, user, ref, userId, body) {
  const card = authorizeCard(state, user, ref, "edit");
  const entry = requireResponsible(card, userId);
  const role = requireRole(body.role);
  if (role === null) throw new HttpError(422, { message: "The role field is required." });
  entry.role = role;
  return { card: cardRow(card), seq: recordCard(state, card) };
}

/** POST /label-card-active: a tag of the card's environments on the card, once. */
export function addCardTag(state, user, body) {
  const card = authorizeCard(state, user, body.card_id, "edit");
  const tag = state.cardStore.tags.get(body.label_card_id);
  const environmentIds = new Set(cardEnvironments(state, card).map((environment) => environment.id));
  if (!tag || !environmentIds.has(tag.environment_id)) throw new HttpError(422, { message: "Etiqueta não encontrada." });
  const held = card.label_cards_active.find((assignment) => assignment.label_card_id === tag.id);
  const assignment = held ?? { id: (state.cardStore.lastHistoryId += 1), label_card_id: tag.id };
  if (!held) card.label_cards_active.push(assignment);
  return { data: assignment, seq: recordCard(state, card) };
}

/** DELETE /label-card-active/{assignment}; 404 when no card holds it. */
export function removeCardTag(state, user, assignmentId) {
  const id = Number(assignmentId);
  const card = [...state.cardStore.cards.values()].find((held) => held.label_cards_active.some((assignment) => assignment.id === id));
  if (!card) throw new HttpError(404, { message: "Etiqueta do card não encontrada." });
  authorizeCard(state, user, card.id, "edit");
  card.label_cards_active = card.label_cards_active.filter((assignment) => assignment.id !== id);
  return { message: "Etiqueta removida.", seq: recordCard(state, card) };
}

function requireEnvironment(state, user, environmentId, level) {
  const environment = environmentById(state, Number(environmentId));
  if (!environment) throw new HttpError(404, { message: "Environment not found" });
  if (!reachesLevel(environmentRole(state, environment, user.id), level)) throw new HttpError(403, { message: "Sem permissão neste ambiente." });
  return environment;
}

/** GET /labels-card/{environment}: the environment's tags. */
export function environmentTags(state, user, environmentId) {
  const environment = requireEnvironment(state, user, environmentId, "view");
  return { tags: [...state.cardStore.tags.values()].filter((tag) => tag.environment_id === environment.id) };
}

/** POST /label-card: a new tag of the environment. */
export function createTag(state, user, body) {
  const environment = requireEnvironment(state, user, body.environment_id, "edit");
  const name = typeof body.name === "string" ? body.name.trim() : "";
  if (name === "") throw new HttpError(422, { message: "The name field is required." });
  if (typeof body.color !== "string" || !/^#[0-9a-f]{6}$/i.test(body.color)) throw new HttpError(422, { message: "The color field must be a hex colour." });
  const tag = { id: nextStoreId(state.cardStore, "tags"), name, color: body.color, environment_id: environment.id, sort: Number(body.sort) || 0 };
  state.cardStore.tags.set(tag.id, tag);
  return { data: tag };
}

/** PUT /card/{id}/subtask/update-dates. */
export function setDueDates(state, user, ref, body) {
  const card = authorizeCard(state, user, ref, "edit");
  const dueStart = body.due_start ?? null;
  const dueEnd = body.due_end ?? dueStart;
  cascadeDueDates(state, card, dueStart, dueEnd, body.cascade_subtasks === true);
  return setCardFields(state, user, card.id, { due_start: dueStart, due_end: dueEnd });
}
