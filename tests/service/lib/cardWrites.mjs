// The stand-in's card and column changes, on the one card store and access rule, each
// recorded in the change log. Creates are idempotent by uuid: a repeat answers 409 with
// the existing record, marked `deleted_at` when it went to the trash. A trashed card or
// column leaves the store for its trash, so nothing else finds it.

import { storedFormFile } from "./incomingFile.mjs";
import { storedFileUrls } from "./storedFiles.mjs";
import { randomUUID } from "node:crypto";
import { HttpError } from "./http.mjs";
import { environmentById } from "./cardStore.mjs";
import { authorizeCard, environmentRole, mayActOnCard, reachesLevel } from "./cardAccess.mjs";
import { recordChange } from "./changeLog.mjs";

const CARD_FIELDS = ["title", "email", "phone", "description", "user_id", "finished_at", "started_at", "priority", "date", "due_start", "due_end", "sort"];
const COLUMN_FIELDS = ["name", "sort", "color", "photo", "hide"];

export const isId = (value) => Number.isSafeInteger(value) && value > 0;
const looksLikeUuid = (value) => typeof value === "string" && value.includes("-");
/** A new id above every id given so far, trashed and deleted records included: ids are never reused. */
function nextId(store, kind, map) {
  store.lastIds[kind] = Math.max(store.lastIds[kind], ...map.keys()) + 1;
  return store.lastIds[kind];
}

/** A column named by its id (a number or digit text) or its uuid, or null. */
export function findColumn(store, ref) {
  const text = String(ref ?? "");
  if (/^\d+$/.test(text)) return store.columns.get(Number(text)) ?? null;
  return [...store.columns.values()].find((column) => column.uuid === text) ?? null;
}

export function requireColumn(store, ref) {
  const column = findColumn(store, ref);
  if (!column) throw new HttpError(404, { message: "Coluna não encontrada." });
  return column;
}

export function requireEnvironmentLevel(state, user, environmentId, level) {
  const environment = environmentById(state, environmentId);
  if (!environment) throw new HttpError(404, { message: "Ambiente não encontrado." });
  if (!reachesLevel(environmentRole(state, environment, user.id), level)) throw new HttpError(403, { message: "Sem permissão neste ambiente." });
  return environment;
}

function given(source, names) {
  return Object.fromEntries(names.filter((name) => source[name] !== undefined).map((name) => [name, source[name]]));
}

export const cardRow = (card) => Object.fromEntries(Object.entries(card).filter(([field]) => !["history", "comments", "content_inputs"].includes(field)));

/** The card's history keeps every field change in the order it was applied. */
function recordHistory(state, card, user, fields) {
  for (const [field, value] of Object.entries(fields)) {
    card.history.push({ id: (state.cardStore.lastHistoryId += 1), type: "update", field, value, created_at: new Date().toISOString(), user: { id: user.id, name: user.name } });
  }
}

export function recordCard(state, card) {
  recordChange(state, "cards", card.id, "upsert");
  for (const pivot of card.card_pivots ?? []) recordChange(state, "card_pivots", pivot.id, "upsert");
  return state.changes.seq;
}

export function nextPivotId(store) {
  const held = [...store.cards.values()].flatMap((card) => (card.card_pivots ?? []).map((pivot) => pivot.id));
  store.lastPivotId = Math.max(store.lastPivotId, ...held) + 1;
  return store.lastPivotId;
}

/** The place of a new card in its column: before every card with `top`, else after them. */
function newCardSort(store, columnId, top) {
  const sorts = [...store.cards.values()].flatMap((card) => (card.card_pivots ?? []).filter((pivot) => pivot.pipeline_id === columnId).map((pivot) => Number(pivot.sort_card) || 0));
  if (sorts.length === 0) return 0;
  return top ? Math.min(...sorts) - 1 : Math.max(...sorts) + 1;
}

/** POST /card. `pipeline_id` is a column id or uuid; a subtask may leave it out and take its parent's column; `top` puts it first. */
export function createCard(state, user, body) {
  const store = state.cardStore;
  if (typeof body.title !== "string" || body.title.trim() === "") throw new HttpError(422, { message: "The title field is required." });
  if (!looksLikeUuid(body.uuid)) throw new HttpError(422, { message: "The uuid field is required." });
  const trashed = store.trash.cards.get(body.uuid);
  const existing = trashed ?? [...store.cards.values()].find((card) => card.uuid === body.uuid);
  if (existing) throw new HttpError(409, { message: "Card já existe.", data: { card: cardRow(existing) } });
  const parent = body.parent_card_id === null || body.parent_card_id === undefined ? null : authorizeCard(state, user, body.parent_card_id, "edit");
  const columnRef = body.pipeline_id ?? parent?.card_pivots?.[0]?.pipeline_id;
  if (columnRef === undefined || columnRef === null || columnRef === "") throw new HttpError(422, { message: "The pipeline id field is required." });
  const column = requireColumn(store, columnRef);
  requireEnvironmentLevel(state, user, column.environment_id, "edit");
  const id = nextId(store, "cards", store.cards);
  const card = {
    id,
    uuid: body.uuid,
    title: body.title,
    description: body.description ?? null,
    user_id: body.user_id ?? user.id,
    parent_card_id: parent?.id ?? null,
    priority: null,
    finished_at: null,
    started_at: null,
    due_start: body.due_start ?? null,
    due_end: body.due_end ?? null,
    checklist: body.checklist ? 1 : 0,
    deleted_at: null,
    card_pivots: [
      { id: nextPivotId(store), card_id: id, environment_id: column.environment_id, pipeline_id: column.id, default_environment: column.environment_id, sort_card: newCardSort(store, column.id, body.top === true) },
    ],
    responsable: (Array.isArray(body.responsables) ? body.responsables : []).filter(isId).map((userId) => ({ user_id: userId, role: null })),
    label_cards_active: [],
    history: [],
    comments: [],
  };
  store.cards.set(id, card);
  return { card: cardRow(card), seq: recordCard(state, card) };
}

/** A due-date text as a time; null when it is none or unreadable. */
function dueTime(text) {
  if (typeof text !== "string" || text.trim() === "") return null;
  const time = Date.parse(text.trim().replace(" ", "T"));
  return Number.isNaN(time) ? null : time;
}

/**
 * A card's new due dates against its direct subtasks: those falling due later refuse the
 * change with 409 naming them, unless `cascade`, which gives them the card's new dates.
 */
export function cascadeDueDates(state, card, dueStart, dueEnd, cascade) {
  const latest = dueTime(dueEnd) ?? dueTime(dueStart);
  const later =
    latest === null ? [] : [...state.cardStore.cards.values()].filter((child) => child.parent_card_id === card.id && (dueTime(child.due_start) ?? -Infinity) > latest);
  if (later.length > 0 && !cascade) {
    throw new HttpError(409, {
      message: "Existem subtarefas com prazo posterior.",
      data: { subtasks: later.map(({ id, uuid, title, due_start: start }) => ({ id, uuid, title, due_start: start })) },
    });
  }
  for (const child of later) {
    Object.assign(child, { due_start: dueStart, due_end: dueEnd });
    recordCard(state, child);
  }
}

/**
 * PATCH /card/{id} and PUT /card/{id}: the given fields; a start without an end ends where
 * it starts, and a new due date meets the subtasks' cascade; a new column moves the card's
 * link in that environment.
 */
export function updateCard(state, user, ref, body) {
  const store = state.cardStore;
  const card = authorizeCard(state, user, ref, "edit");
  if (body.title !== undefined && (typeof body.title !== "string" || body.title.trim() === "")) {
    throw new HttpError(422, { message: "The title field must not be empty." });
  }
  const changes = given(body, CARD_FIELDS);
  if (changes.due_start !== undefined && changes.due_end === undefined) changes.due_end = changes.due_start;
  if (changes.due_start !== undefined || changes.due_end !== undefined) {
    cascadeDueDates(state, card, changes.due_start ?? card.due_start ?? null, changes.due_end ?? null, body.cascade_subtasks === true);
  }
  Object.assign(card, changes);
  recordHistory(state, card, user, changes);
  if (body.parent_card_id !== undefined) card.parent_card_id = body.parent_card_id === null ? null : Number(body.parent_card_id);
  if (body.pipeline_id !== undefined && body.pipeline_id !== null) {
    const column = requireColumn(store, body.pipeline_id);
    const pivot = card.card_pivots.find((place) => place.environment_id === column.environment_id);
    if (pivot) pivot.pipeline_id = column.id;
  }
  return { card: cardRow(card), seq: recordCard(state, card) };
}

/** The card's open subtasks and checklist items at every level below it, each with its depth. */
function openDescendants(store, card, depth = 1) {
  return [...store.cards.values()]
    .filter((child) => child.parent_card_id === card.id)
    .flatMap((child) => [...(child.finished_at ? [] : [{ child, depth }]), ...openDescendants(store, child, depth + 1)]);
}

const isChecklist = ({ child }) => child.checklist === 1 || child.checklist === true;

const page = (entries) => ({
  data: entries.slice(0, 20).map(({ child: { id, title, priority = null }, depth }) => ({ id, title, depth, priority, responsibles: [] })),
  total: entries.length,
  page: 1,
  per_page: 20,
  has_more: entries.length > 20,
});

/** PUT /card/finish: refused with the pending items while a descendant is open and the card is being finished. */
export function finishCard(state, user, body) {
  const card = authorizeCard(state, user, body.card_id, "edit");
  if (body.finished_at) {
    const open = openDescendants(state.cardStore, card);
    if (open.length > 0) {
      throw new HttpError(422, {
        message: "Existem pendências nesta tarefa.",
        error: "pending_items",
        pending: { subtasks: page(open.filter((entry) => !isChecklist(entry))), checklists: page(open.filter(isChecklist)) },
      });
    }
  }
  card.finished_at = body.finished_at ?? null;
  card.started_at = body.started_at ?? null;
  recordHistory(state, card, user, { finished_at: card.finished_at, started_at: card.started_at });
  return { card: cardRow(card), seq: recordCard(state, card) };
}

/** POST /card/{id}/finish-all-pending: every open subtask and checklist item below the card is finished. */
export function finishAllPending(state, user, ref) {
  const card = authorizeCard(state, user, ref, "edit");
  const finishedAt = new Date().toISOString().slice(0, 19).replace("T", " ");
  for (const { child } of openDescendants(state.cardStore, card)) {
    child.finished_at = finishedAt;
    recordHistory(state, child, user, { finished_at: finishedAt });
    recordCard(state, child);
  }
  return { message: "Pendências concluídas.", seq: state.changes.seq };
}

/** The card leaves the store for the trash, marked `deleted_at`, and the change log records it gone. */
function trashCard(state, card, deletedAt) {
  for (const pivot of card.card_pivots ?? []) recordChange(state, "card_pivots", pivot.id, "delete");
  recordChange(state, "cards", card.id, "delete");
  state.cardStore.cards.delete(card.id);
  state.cardStore.trash.cards.set(card.uuid, { ...card, deleted_at: deletedAt });
}

function descendantsOf(store, card) {
  return [...store.cards.values()].filter((child) => child.parent_card_id === card.id).flatMap((child) => [child, ...descendantsOf(store, child)]);
}

/**
 * DELETE /card/{id}: to the trash. With `destroy` its subtasks and checklist items go with
 * it; without, they are handed to the card's parent (or stand alone).
 */
export function deleteCard(state, user, ref, destroy) {
  const store = state.cardStore;
  const card = authorizeCard(state, user, ref, "edit");
  const deletedAt = new Date().toISOString();
  if (destroy) {
    for (const descendant of descendantsOf(store, card)) trashCard(state, descendant, deletedAt);
  } else {
    for (const child of [...store.cards.values()].filter((candidate) => candidate.parent_card_id === card.id)) {
      child.parent_card_id = card.parent_card_id ?? null;
      recordCard(state, child);
    }
  }
  trashCard(state, card, deletedAt);
  return { message: "Card apagado.", seq: state.changes.seq };
}

/** PUT /card/priority, PUT /card/content, PUT /card/{id}/subtask/update-dates: named fields of one card. */
export function setCardFields(state, user, ref, fields) {
  const card = authorizeCard(state, user, ref, "edit");
  const changes = Object.fromEntries(Object.entries(fields).filter(([, value]) => value !== undefined));
  Object.assign(card, changes);
  recordHistory(state, card, user, changes);
  return { card: cardRow(card), seq: recordCard(state, card) };
}

/** A comment's file put in object storage, named by the address it is served at. */
function commentAttachment(storage, id, file) {
  const stored = storedFormFile(storage, "comments", file);
  const kind = /^(image|video)\//.exec(stored.type)?.[1] ?? "file";
  const urls = storedFileUrls(storage, stored.path, kind === "image");
  return { id, ...stored, kind, mime_type: stored.type, original_name: stored.name, size_bytes: stored.size, url: urls.original, urls };
}

/** POST /cards/{id}/comments from a multipart form, its files put in object storage; idempotent by `uuid`. */
export function createComment(state, user, ref, form, storage) {
  const card = authorizeCard(state, user, ref, "comment");
  const fields = form?.fields ?? {};
  const text = Array.isArray(fields.comment) ? fields.comment[0] : fields.comment;
  if (typeof text !== "string" || text.trim() === "") throw new HttpError(422, { message: "The comment field is required." });
  const uuid = typeof fields.uuid === "string" ? fields.uuid : null;
  const existing = uuid ? card.comments.find((comment) => comment.uuid === uuid) : null;
  if (existing) throw new HttpError(409, { message: "Comentário já existe.", data: existing });
  const mentions = [fields["mentions[]"] ?? []].flat().map(readMention);
  const attachments = Object.values(form?.files ?? {})
    .flat()
    .map((file) => commentAttachment(storage, (state.cardStore.lastHistoryId += 1), file));
  const comment = { id: nextCommentId(state.cardStore), uuid, card_id: card.id, comment: text, name_user: fields.name_user ?? user.name, user_id: user.id, mentions, attachments };
  card.comments.push(comment);
  card.comments_count = card.comments.length;
  return { data: comment, seq: recordCard(state, card) };
}

export function readMention(text) {
  try {
    return JSON.parse(text);
  } catch {
    throw new HttpError(422, { message: "Each mentions[] must be JSON." });
  }
}

function nextCommentId(store) {
  const ids = [...store.cards.values()].flatMap((card) => card.comments.map((comment) => comment.id));
  return Math.max(7000, ...ids) + 1;
}

/** POST /pipeline; idempotent by uuid. */
export function createColumn(state, user, body) {
  const store = state.cardStore;
  if (typeof body.name !== "string" || body.name.trim() === "") throw new HttpError(422, { message: "The name field is required." });
  if (!isId(body.environment_id)) throw new HttpError(422, { message: "The environment id field is required." });
  if (!looksLikeUuid(body.uuid)) throw new HttpError(422, { message: "The uuid field is required." });
  const existing = store.trash.columns.get(body.uuid) ?? findColumn(store, body.uuid);
  if (existing) throw new HttpError(409, { message: "Coluna já existe.", pipeline: existing });
  requireEnvironmentLevel(state, user, body.environment_id, COLUMN_LEVEL);
  const siblings = [...store.columns.values()].filter((column) => column.environment_id === body.environment_id);
  const column = {
    id: nextId(store, "columns", store.columns),
    uuid: body.uuid,
    name: body.name,
    environment_id: body.environment_id,
    sort: Math.max(0, ...siblings.map((sibling) => Number(sibling.sort) || 0)) + 1,
    color: body.color ?? null,
    photo: body.photo ?? null,
    hide: body.hide ? 1 : 0,
  };
  store.columns.set(column.id, column);
  return { pipeline: column, seq: recordChange(state, "pipelines", column.id, "upsert") };
}

/** Changing columns takes complete access to their environment. */
const COLUMN_LEVEL = "complete_access";

function authorizeColumn(state, user, ref) {
  const column = requireColumn(state.cardStore, ref);
  requireEnvironmentLevel(state, user, column.environment_id, COLUMN_LEVEL);
  return column;
}

/** POST /pipeline/order/{id}: the column goes to index `sort` of its environment's columns, which are numbered again from 0. */
export function reorderColumn(state, user, ref, body) {
  const column = authorizeColumn(state, user, ref);
  const index = Number(body.sort);
  if (!Number.isInteger(index) || index < 0) throw new HttpError(422, { message: "The sort must be a non-negative integer." });
  const others = [...state.cardStore.columns.values()]
    .filter((other) => other.environment_id === column.environment_id && other !== column)
    .sort((a, b) => (Number(a.sort) || 0) - (Number(b.sort) || 0));
  const ordered = [...others.slice(0, index), column, ...others.slice(index)];
  let seq = state.changes.seq;
  ordered.forEach((place, sort) => {
    if (place.sort === sort) return;
    place.sort = sort;
    seq = recordChange(state, "pipelines", place.id, "upsert");
  });
  return { pipeline: column, seq };
}

/** PUT /pipeline/{id}, POST /pipeline/order/{id}, PUT /pipeline/hide/{id}: the column's given fields. */
export function updateColumn(state, user, ref, body) {
  const column = authorizeColumn(state, user, ref);
  if (body.name !== undefined && (typeof body.name !== "string" || body.name.trim() === "")) throw new HttpError(422, { message: "The name field must not be empty." });
  Object.assign(column, given(body, COLUMN_FIELDS));
  if (body.hide !== undefined) column.hide = body.hide ? 1 : 0;
  return { pipeline: column, seq: recordChange(state, "pipelines", column.id, "upsert") };
}

/** DELETE /pipeline/{id}: into the trash; a column a fixture marks with `has_leads` is refused with 422. */
export function deleteColumn(state, user, ref) {
  const store = state.cardStore;
  const column = authorizeColumn(state, user, ref);
  if (column.has_leads) throw new HttpError(422, { message: "A coluna possui leads vinculados." });
  recordChange(state, "pipelines", column.id, "delete");
  store.columns.delete(column.id);
  store.trash.columns.set(column.uuid, { ...column, deleted_at: new Date().toISOString() });
  return { message: "Coluna apagada.", seq: state.changes.seq };
}


/** PUT /pipeline/{id}/restore: a trashed column (by id or uuid) comes back; 404 when the trash does not hold it. */
export function restoreColumn(state, user, ref) {
  const store = state.cardStore;
  const text = String(ref);
  const trashed = [...store.trash.columns.values()].find((column) => String(column.id) === text || column.uuid === text);
  if (!trashed) throw new HttpError(404, { message: "Coluna não encontrada na lixeira." });
  requireEnvironmentLevel(state, user, trashed.environment_id, COLUMN_LEVEL);
  store.trash.columns.delete(trashed.uuid);
  const column = { ...trashed, deleted_at: null };
  store.columns.set(column.id, column);
  return { pipeline: column, seq: recordChange(state, "pipelines", column.id, "upsert") };
}

/** A trashed card by id, when the user may `action` it (restore or destroy); else 404 or 403. */
function requireTrashedCard(state, user, id, action) {
  const card = [...state.cardStore.trash.cards.values()].find((candidate) => candidate.id === id);
  if (!card) throw new HttpError(404, { message: "Card não encontrado na lixeira." });
  if (!mayActOnCard(state, card, user.id, action)) throw new HttpError(403, { message: "Sem permissão para este card." });
  return card;
}

function requireIds(body) {
  const ids = body.itens;
  if (!Array.isArray(ids) || ids.length === 0 || !ids.every(isId)) throw new HttpError(422, { message: "The itens must be a list of ids." });
  return ids;
}

/** POST /trash/restore/card: the cards come back from the trash. Every id is checked before any moves. */
export function restoreTrashedCards(state, user, body) {
  const cards = requireIds(body).map((id) => requireTrashedCard(state, user, id, "restore"));
  for (const card of cards) {
    state.cardStore.trash.cards.delete(card.uuid);
    state.cardStore.cards.set(card.id, { ...card, deleted_at: null });
    recordCard(state, card);
  }
  return { message: "Itens restaurados." };
}

/** DELETE /trash/card: the cards leave the trash for good. */
export function destroyTrashedCards(state, user, body) {
  const cards = requireIds(body).map((id) => requireTrashedCard(state, user, id, "destroy"));
  for (const card of cards) state.cardStore.trash.cards.delete(card.uuid);
  return { message: "Itens excluídos." };
}

/** POST /card-models: a template from a card the user may edit. */
export function createCardModel(state, user, body) {
  const { card_id: cardId, environment_id: environmentId, name } = body;
  if (!isId(cardId) || !isId(environmentId) || typeof name !== "string") throw new HttpError(422, { message: "The card_id, environment_id and name are required." });
  authorizeCard(state, user, cardId, "edit");
  requireEnvironmentLevel(state, user, environmentId, "edit");
  const model = { id: state.cardModels.length + 1, uuid: `model-${state.cardModels.length + 1}`, card_id: cardId, environment_id: environmentId, name, is_default: false, recurrent: false, created_by: user.id };
  state.cardModels.push(model);
  return { data: model };
}

const PRIVATE_ROLES = ["view", "comment", "edit_content"];
const FREQUENCIES = ["daily", "weekly", "monthly", "yearly"];

/**
 * POST /card/create-private-card: a private task of the signed-in user (a member of the
 * enterprise); another `user_id` becomes its one responsible with the given `role`.
 */
export function createPrivateCard(state, user, body) {
  const store = state.cardStore;
  if (typeof body.title !== "string" || body.title.trim() === "") throw new HttpError(422, { message: "The title field is required." });
  const enterprise = [...state.enterprises.values()].find((candidate) => candidate.id === Number(body.enterprise_id));
  if (!enterprise) throw new HttpError(422, { message: "The enterprise id field is required." });
  if (!(enterprise.members ?? []).includes(user.id)) throw new HttpError(403, { message: "Sem acesso a esta empresa." });
  const responsibleId = body.user_id === undefined || body.user_id === null ? user.id : Number(body.user_id);
  if (!state.users.has(responsibleId)) throw new HttpError(422, { message: "Usuário não encontrado." });
  if (body.role !== undefined && !PRIVATE_ROLES.includes(body.role)) throw new HttpError(422, { message: "The role is invalid." });
  const id = nextId(store, "cards", store.cards);
  const card = {
    id,
    uuid: randomUUID(),
    title: body.title,
    description: body.description ?? null,
    user_id: user.id,
    private: true,
    enterprise_id: enterprise.id,
    parent_card_id: null,
    priority: body.priority || null,
    date: body.date ?? null,
    due_start: body.date ?? null,
    due_end: body.date ?? null,
    sort: Number(body.sort) || 0,
    finished_at: null,
    started_at: null,
    checklist: 0,
    deleted_at: null,
    card_pivots: [],
    responsable: responsibleId === user.id ? [] : [{ user_id: responsibleId, role: body.role ?? "view" }],
    label_cards_active: [],
    history: [],
    comments: [],
  };
  store.cards.set(id, card);
  return { card: cardRow(card), seq: recordCard(state, card) };
}

/** PUT /card/recurrent/config: the schedule kept on the card (`card_id`) or the template (`model_id`); answers the body. */
export function configureRecurrence(state, user, body) {
  if (!FREQUENCIES.includes(body.frequency)) throw new HttpError(422, { message: "The frequency is invalid." });
  if (!Number.isInteger(body.interval) || body.interval < 1) throw new HttpError(422, { message: "The interval must be at least 1." });
  const target = body.card_type === "model" ? state.cardModels.find((model) => model.id === Number(body.model_id)) : authorizeCard(state, user, body.card_id, "edit");
  if (!target) throw new HttpError(404, { message: "Modelo não encontrado." });
  const { frequency, interval, week_days: weekDays = null, mouth_day: mouthDay = null } = body;
  target.recurrent = true;
  target.recurrent_info = { ...body, type: { frequency, interval, week_days: weekDays, mouth_day: mouthDay }, created_by: user.id };
  if (body.card_type !== "model") recordCard(state, target);
  return body;
}
