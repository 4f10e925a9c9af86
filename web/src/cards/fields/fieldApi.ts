// Requests for an environment's custom fields, their options and a card's values of them.

import { apiClient } from "../../core/http/clients";
import { apiPath } from "../../core/http/apiPath";
import { normalizeFieldType } from "./fieldTypes";
import { postForm, type Fields, type Id } from "../cardRequestRules";

const get = async (path: string, params?: Fields, withCredentials?: boolean) => (await apiClient.get(path, { params, withCredentials })).data;
const post = async (path: string, body?: unknown) => (await apiClient.post(path, body)).data;
const put = async (path: string, body?: unknown) => (await apiClient.put(path, body)).data;
const remove = async (path: string, params?: Fields) => (await apiClient.delete(path, { params })).data;

export interface FieldDefinition {
  name: string;
  type: string;
  enterprise_id: Id;
  environment_id?: Id;
  relation_environment_id?: Id | null;
  options?: { content: string; color?: string }[];
  rating_icon?: string;
  rating_scale?: number;
  poll_multi_select?: boolean;
  poll_anonymous?: boolean;
}

/** The keys only some types carry. */
function typeExtras(field: FieldDefinition): Fields {
  const type = normalizeFieldType(field.type);
  if (type === "rating") return { rating_icon: field.rating_icon, rating_scale: field.rating_scale };
  if (type === "poll") return { poll_multi_select: field.poll_multi_select, poll_anonymous: field.poll_anonymous };
  return {};
}

export const fetchEnvironmentFields = async (environmentId: Id) => get(apiPath`/inputs/${environmentId}`, undefined, true);

export async function createCustomField(field: FieldDefinition): Promise<unknown> {
  return post("/environment/input", {
    name: field.name,
    type: field.type,
    enterprise_id: field.enterprise_id,
    sort: 0,
    options: field.options ?? [],
    hide: 0,
    environment_id: field.environment_id,
    relation_environment_id: field.relation_environment_id ?? null,
    ...typeExtras(field),
  });
}

export async function updateCustomField(id: Id, field: FieldDefinition): Promise<unknown> {
  return put(apiPath`/environment/input/${id}`, {
    name: field.name,
    type: field.type,
    enterprise_id: field.enterprise_id,
    relation_environment_id: field.relation_environment_id ?? null,
    ...typeExtras(field),
  });
}

export const deleteCustomField = async (id: Id) => remove(apiPath`/environment/input/${id}`);
export const setFieldHidden = async (id: Id, hide: 0 | 1, viewOption: string) =>
  post(apiPath`/inputs/hidden-input/${id}`, { hide, view_option: viewOption });
export const setEnvironmentFieldVisibility = async (environmentId: Id, field: string, hidden: boolean) =>
  put(apiPath`/environment/${environmentId}/field-visibility`, { field, hidden });

export interface FieldValueWrite {
  content: string;
  input_card_id: Id;
  card_id: Id;
  option_select_id?: Id | null;
  content_id?: Id | null;
  relation_card_id?: Id | null;
  relation_environment_id?: Id | null;
  currency_code?: string | null;
  country_code?: string | null;
}

export async function writeFieldValue(value: FieldValueWrite): Promise<unknown> {
  return put("/inputs/add-content", {
    content: value.content,
    option_select_id: value.option_select_id,
    input_card_id: value.input_card_id,
    card_id: value.card_id,
    content_id: value.content_id,
    relation_card_id: value.relation_card_id,
    relation_environment_id: value.relation_environment_id,
    currency_code: value.currency_code ?? null,
    country_code: value.country_code ?? null,
  });
}

export const deleteFieldValue = async (valueId: Id) => remove(apiPath`/inputs/delete-content/${valueId}`);
export const fetchCardFieldValues = async (cardId: Id) => get(apiPath`/inputs/find-by-card-id/${cardId}`);

export interface UploadedFieldFile {
  path: string;
  name: string;
  extension: string;
}

/** POST /inputs/upload-file; an answer without `file` is a failed upload. */
export async function uploadFieldFile(file: File): Promise<UploadedFieldFile> {
  const form = new FormData();
  form.append("file", file);
  const answer = await postForm<{ file?: UploadedFieldFile }>("/inputs/upload-file", form);
  if (!answer?.file) throw new Error("Upload failed");
  return answer.file;
}

export interface StoredFieldFile extends UploadedFieldFile {
  input_card_id: Id;
  content_inputs_id?: Id | null;
  uuid_card: string;
  file_size_bytes: number;
}

export const storeFieldFile = async (file: StoredFieldFile) => post("/input/upload-data-file", file);
export const deleteFieldFile = async (uploadedFileId: Id) => remove(apiPath`/inputs/delete-data-file/${uploadedFileId}`);

export const assignPeople = async (fieldId: Id, cardId: Id, userIds: Id[]) =>
  post(apiPath`/inputs/people/${fieldId}/assign`, { card_id: cardId, user_ids: userIds });
export const unassignPerson = async (fieldId: Id, cardId: Id, userId: Id) =>
  remove(apiPath`/inputs/people/${fieldId}/card/${cardId}/user/${userId}`);
export const votePoll = async (fieldId: Id, cardId: Id, optionIds: Id[]) =>
  put(apiPath`/inputs/poll/${fieldId}/vote`, { card_id: cardId, option_select_ids: optionIds });
export const fetchPollResults = async (fieldId: Id, cardId: Id) => get(apiPath`/inputs/poll/${fieldId}/results`, { card_id: cardId });
export const setLabels = async (fieldId: Id, cardId: Id, optionIds: Id[]) =>
  put(apiPath`/inputs/label/${fieldId}/set`, { card_id: cardId, option_select_ids: optionIds });

export const createFieldOption = async (fieldId: Id, content: string, color: string) =>
  post("/option-select", { content, input_card_id: fieldId, color });
export const updateFieldOption = async (id: Id, content: string, color: string) => put(apiPath`/option-select/${id}`, { content, color });
export const deleteFieldOption = async (id: Id) => remove(apiPath`/option-select/${id}`);

export const fetchSubtaskColumns = async (environmentId: Id) => get("/show-input-task", { environment_id: environmentId });
export const showSubtaskColumn = async (environmentId: Id, fieldId: Id) =>
  post("/show-input-task", { environment_id: environmentId, input_card_id: fieldId });
export const hideSubtaskColumn = async (environmentId: Id, fieldId: Id) =>
  remove("/show-input-task/delete", { input_card_id: fieldId, environment_id: environmentId });
