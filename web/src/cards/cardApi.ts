// The card requests of the API server: /card and its families. Each returns the answer's
// body; ids go into paths as single segments, and ids the server never gave are refused
// before sending.

import { apiClient } from "../core/http/clients";
import { apiPath } from "../core/http/apiPath";
import { newUuid } from "../core/uuid";
import type { CardDetail } from "./cardRecords";
import { givenFields, listParams, parentCardIdOf, requireServerId, type Fields, type Id } from "./cardRequestRules";
import { dueEndOrStart } from "./dueDates/dueDates";
import { cardOfAnswer } from "./cardOfAnswer";

const INVALID_UPDATE_ID = "[updatedCardData] id de card inválido: ";
const INVALID_RELATION_ID = "[getWithRelation] called without a valid card_id";
const INVALID_CARD_ID = "[card] id de card inválido: ";

const cardId = (id: unknown) => requireServerId(id, INVALID_CARD_ID);
const get = async <T = unknown>(path: string, params?: Fields) => (await apiClient.get<T>(path, { params })).data;
const post = async <T = unknown>(path: string, body?: unknown) => (await apiClient.post<T>(path, body)).data;
const put = async <T = unknown>(path: string, body?: unknown) => (await apiClient.put<T>(path, body)).data;
const patch = async <T = unknown>(path: string, body?: unknown) => (await apiClient.patch<T>(path, body)).data;
const remove = async <T = unknown>(path: string, params?: Fields) => (await apiClient.delete<T>(path, { params })).data;

export interface NewCard {
  uuid?: string;
  title: string;
  description?: string | null;
  /** null lets the server take the signed-in user. */
  user_id?: number | null;
  /** A column still being created is named by its uuid. */
  pipeline_id?: Id | null;
  environment_id?: number | null;
  parent_card_id?: Id | null;
  checklist?: boolean;
  top?: boolean;
  annotation?: string | null;
  responsables?: number[];
  due_start?: string | null;
  due_end?: string | null;
  [extra: string]: unknown;
}

/** POST /card; answers the whole answer ({card, seq, ...}). */
export async function sendCardCreate(card: NewCard): Promise<unknown> {
  const { uuid, parent_card_id, checklist, due_start, due_end, ...rest } = card;
  const body = {
    ...rest,
    uuid: uuid || newUuid(),
    title: card.title,
    description: card.description,
    user_id: card.user_id ?? null,
    pipeline_id: card.pipeline_id,
    environment_id: card.environment_id,
    parent_card_id: parentCardIdOf(parent_card_id),
    checklist: checklist ? 1 : 0,
    top: card.top,
    annotation: card.annotation,
    responsables: card.responsables,
    due_start: due_start ?? null,
    due_end: dueEndOrStart(due_end, due_start),
    date: due_start ? (due_start.split(" ")[0] ?? null) : null,
    finished_at: null,
  };
  return post("/card", body);
}

/** POST /card; answers the created card. */
export const createCard = async (card: NewCard): Promise<unknown> => cardOfAnswer(await sendCardCreate(card));

export interface CardChanges {
  title?: string;
  email?: string;
  phone?: string;
  description?: string;
  user_id?: number;
  pipeline_id?: number;
  finished_at?: string | null;
  priority?: string | null;
  parent_card_id?: Id | null;
  date?: string | null;
  due_start?: string | null;
  due_end?: string | null;
  mentions?: unknown[];
  cascade_subtasks?: boolean;
}

const PATCH_FIELDS = ["title", "email", "phone", "description", "user_id", "pipeline_id", "finished_at", "priority", "date", "due_start"];

/** PATCH /card/{id} with only the given fields. */
export async function updateCard(id: unknown, changes: CardChanges): Promise<unknown> {
  const serverId = requireServerId(id, INVALID_UPDATE_ID);
  const body: Fields = givenFields(changes as Fields, PATCH_FIELDS);
  if (changes.parent_card_id !== undefined) body.parent_card_id = parentCardIdOf(changes.parent_card_id);
  if (changes.due_start !== undefined || changes.due_end !== undefined) body.due_end = dueEndOrStart(changes.due_end, changes.due_start);
  if (changes.mentions?.length) body.mentions = changes.mentions;
  if (changes.cascade_subtasks) body.cascade_subtasks = true;
  return patch(apiPath`/card/${serverId}`, body);
}

const SUBTASK_FIELDS = ["title", "sort", "email", "phone", "description", "user_id", "pipeline_id", "finished_at", "priority"];

/** PUT /card/{id}, the subtask table's update; the parent travels as text. */
export async function updateSubtaskCard(id: unknown, fields: Fields & { parent_card_id?: Id | null }): Promise<unknown> {
  const body = givenFields(fields, SUBTASK_FIELDS);
  if (fields.parent_card_id !== undefined) {
    const parent = parentCardIdOf(fields.parent_card_id);
    body.parent_card_id = parent === null ? null : String(parent);
  }
  return put(apiPath`/card/${cardId(id)}`, body);
}

export async function updateCardContent(id: unknown, content: string, mentions: unknown[] = []): Promise<unknown> {
  return put("/card/content", { card_id: cardId(id), content, ...(mentions.length ? { mentions } : {}) });
}

/** `destroy` deletes the card's subtasks and checklist items with it; else they are moved out. */
export async function deleteCard(id: unknown, destroy: boolean): Promise<unknown> {
  return remove(apiPath`/card/${cardId(id)}`, { destroy });
}

export interface CardDetailQuery {
  include?: readonly string[];
  history_limit?: number;
  comments_limit?: number;
}

export async function fetchCardDetail(uuid: string, query: CardDetailQuery = {}): Promise<CardDetail> {
  return get<CardDetail>(apiPath`/card/${uuid.trim()}`, listParams({ ...query }));
}

/** GET /card/{uuid}/history: the list, whether it comes bare or under `data` or `history`. */
export async function fetchCardHistory(uuid: string): Promise<unknown[]> {
  const data = await get<unknown>(apiPath`/card/${uuid.trim()}/history`);
  if (Array.isArray(data)) return data;
  const { data: list, history } = (data ?? {}) as { data?: unknown; history?: unknown };
  if (Array.isArray(list)) return list;
  return Array.isArray(history) ? history : [];
}

export async function fetchCardWithRelation(id: unknown): Promise<unknown> {
  const text = String(id ?? "").trim();
  if (text === "" || text === "undefined" || text === "null") throw new Error(INVALID_RELATION_ID);
  return get(apiPath`/card/get-with-relatition/${requireServerId(text, `${INVALID_RELATION_ID}: `)}`);
}

export const fetchSubtasks = async (id: unknown, query: Fields = {}) => get(apiPath`/card/${cardId(id)}/subtask`, listParams(query));
export const fetchChecklist = async (id: unknown, query: Fields = {}) =>
  get(apiPath`/card/${cardId(id)}/checklist`, listParams({ ...query, checklist: 1 }));

export async function reorderSubtask(id: unknown, order: { to_position: number; screen: string; previous_card_id?: Id | null; next_card_id?: Id | null }) {
  return put(apiPath`/card/${cardId(id)}/subtask/order`, order);
}

export interface SubtaskDates {
  start_date?: string | null;
  end_date?: string | null;
  date?: string | null;
  due_start?: string | null;
  due_end?: string | null;
  cascade_subtasks?: boolean;
}

/** PUT /card/{id}/subtask/update-dates; a 409 names the children that fall due later. */
export async function updateSubtaskDates(id: unknown, dates: SubtaskDates): Promise<unknown> {
  const { cascade_subtasks, ...fields } = dates;
  return put(apiPath`/card/${cardId(id)}/subtask/update-dates`, {
    start_date: fields.start_date ?? null,
    end_date: fields.end_date ?? null,
    date: fields.date ?? null,
    due_start: fields.due_start ?? null,
    due_end: dueEndOrStart(fields.due_end, fields.due_start),
    ...(cascade_subtasks ? { cascade_subtasks: true } : {}),
  });
}

export const fetchSubtaskAmount = async (id: unknown) => get(apiPath`/card/subtaskamount/${cardId(id)}`);
export const fetchChecklistAmount = async (id: unknown) => get(apiPath`/card/checklistamount/${cardId(id)}`);

export async function finishCard(id: unknown, status: { finished_at: string | null; started_at: string | null }): Promise<unknown> {
  return put("/card/finish", { card_id: cardId(id), ...status });
}

export const finishAllPending = async (id: unknown) => post(apiPath`/card/${cardId(id)}/finish-all-pending`);

export async function setCardPriority(id: unknown, priority: string | null, parentCardId?: Id | null): Promise<unknown> {
  return put("/card/priority", { card_id: cardId(id), priority, parent_card_id: parentCardIdOf(parentCardId) });
}

export interface NewPrivateCard {
  title: string;
  description?: string | null;
  sort?: number;
  priority?: string | null;
  date?: string | null;
  enterprise_id: number;
  user_id?: number | null;
  role?: string;
}

export async function createPrivateCard(card: NewPrivateCard): Promise<unknown> {
  const { role, ...fields } = card;
  return cardOfAnswer(await post("/card/create-private-card", { ...fields, ...(role ? { role } : {}) }));
}

export const fetchEnterpriseCards = async (enterpriseId: Id, query: { search?: string; page?: number } = {}) =>
  get(apiPath`/card/all-card/${enterpriseId}`, listParams(query));

export interface EnvironmentMove {
  card_id: Id;
  pipeline_id: Id;
  destination_environment_id: Id;
  options?: { copy_data?: boolean; copy_files?: boolean };
}

export const moveCardEnvironment = async (move: EnvironmentMove) => put("/card/move-environment", { ...move, card_id: cardId(move.card_id) });
export const moveSubtaskEnvironment = async (move: EnvironmentMove) =>
  put("/subtask/move-environment", { ...move, card_id: cardId(move.card_id) });

export async function moveUnderCard(id: unknown, pipelineId: Id | null, parentCardId: Id): Promise<unknown> {
  return put(apiPath`/task/move-subtask/${cardId(id)}`, { pipeline_id: pipelineId, parent_card_id: parentCardIdOf(parentCardId) });
}

export interface NewCardPivot {
  card_id: Id;
  environment_id: Id;
  pipeline_id: Id;
  sort_card?: number;
  default_environment?: number;
}

export const addCardPivot = async (pivot: NewCardPivot) => post("/card/addcardpivot", { ...pivot, card_id: cardId(pivot.card_id) });
export const updatePivotColumn = async (pivotId: Id, pipelineId: Id, sortCard: Id = "0") =>
  put(apiPath`/cardpivot/update-pipeline-id/${pivotId}`, { pipeline_id: pipelineId, sort_card: sortCard });
export const deleteCardPivot = async (pivotId: Id) => remove(apiPath`/card/deletepivot/${pivotId}`);

export const moveCardInBoard = async (move: { pipeline_id: Id; to_position: number; card_pivots_id: Id } & Fields) => put("/card/order", move);

export const fetchCardsPerDay = async (query: Fields) => get("/card/per-day", listParams(query));
export const searchCards = async (query: Fields) => get("/card/global-search", query);
export const fetchEnvironmentsWithColumns = async () => get("/environment/pipeline");
export const fetchAllColumns = async (environmentId: Id) => get<{ pipelines?: unknown }>(apiPath`/pipeline/get-all/${environmentId}`);
export const fetchColumns = async (environmentId: Id) => get<{ pipelines?: unknown }>(apiPath`/pipeline/${environmentId}`);
export const fetchFirstColumn = async (environmentId: Id) => get(apiPath`/pipeline/first/${environmentId}`);
export const fetchLightCards = async (environmentId: Id, query: { searchTerm?: string; page?: number } = {}) =>
  get(apiPath`/pipeline/card-light/${environmentId}`, listParams(query));

export async function fetchRelationCards(environmentId: Id, searchTerm = "", page = 1): Promise<unknown> {
  return get("/relation-input/cards", { environment_id: environmentId, searchTerm, page });
}
