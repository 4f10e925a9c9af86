// Requests for an environment's tags, their assignment to cards and a card's responsibles.

import { apiClient } from "../core/http/clients";
import { apiPath } from "../core/http/apiPath";
import type { Id } from "./cardRequestRules";

const post = async (path: string, body?: unknown) => (await apiClient.post(path, body)).data;
const put = async (path: string, body?: unknown) => (await apiClient.put(path, body)).data;
const patch = async (path: string, body?: unknown) => (await apiClient.patch(path, body)).data;
const remove = async (path: string) => (await apiClient.delete(path)).data;

export const fetchEnvironmentTags = async (environmentId: Id) => (await apiClient.get(apiPath`/labels-card/${environmentId}`)).data;

/** POST /label-card; answers the tag, unwrapped from `data`. */
export async function createTag(tag: { name: string; color: string; environment_id: Id; sort?: number }): Promise<unknown> {
  const answer = (await post("/label-card", tag)) as { data?: unknown } | null;
  return answer?.data ?? answer;
}

export const updateTag = async (id: Id, tag: { name: string; color: string; environment_id: Id }) => put(apiPath`/label-card/${id}`, tag);
export const deleteTag = async (id: Id) => remove(apiPath`/label-card/${id}`);
export const addCardTag = async (tagId: Id, cardId: Id) => post("/label-card-active", { label_card_id: tagId, card_id: cardId, active: 1 });
/** Takes the assignment's own id; a 404 means it is gone already. */
export const removeCardTag = async (assignmentId: Id) => remove(apiPath`/label-card-active/${assignmentId}`);

export async function addResponsible(cardId: Id, userId: Id, enterpriseId: Id, role?: string): Promise<unknown> {
  return post("/responsablecard", { user_id: userId, card_id: cardId, enterprise_id: enterpriseId, ...(role ? { role } : {}) });
}

export const setResponsibleRole = async (cardId: Id, userId: Id, role: string) =>
  patch(apiPath`/responsablecard/${cardId}/user/${userId}`, { role });
export const removeResponsible = async (cardId: Id, userId: Id) => remove(apiPath`/responsablecard/${cardId}/user/${userId}`);
export const moveResponsibility = async (cardId: Id, toUsers: Id[]) =>
  post(apiPath`/responsablecard/moveResponsability/${cardId}`, { to_users: toUsers });
