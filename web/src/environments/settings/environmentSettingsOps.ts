// Environment settings changes travel through the action queue as actions of the entity
// "environment-settings", so they survive a reload and keep their order per target.

import { apiClient } from "../../core/http/clients";
import { apiPath } from "../../core/http/apiPath";
import { looksLikeUuid, resolveEnvironmentServerId } from "../../offline/actionTargets";
import { openCreateOfEnvironment } from "../environmentOps";
import { cancelActionWithReason, handlerFor, listOpenActions, type PendingAction, registerActionHandler, statusOf } from "../../offline/actionEntities";
import { queueWrite, type LocalChange } from "../../offline/queuedWrite";

export const ENVIRONMENT_SETTINGS_ENTITY = "environment-settings";

export const VIEW_DISABLED_BEFORE_ENABLE = "Visualização desligada antes de a ativação sair.";

type Id = number | string;
type Payload = PendingAction["payload"];

const answerOf = async (request: Promise<{ data: unknown }>): Promise<unknown> => (await request).data;

async function deleteEnvironment(payload: Payload): Promise<unknown> {
  const config = payload.options ? { data: payload.options } : undefined;
  try {
    return await answerOf(apiClient.delete(apiPath`/environment/${payload.environmentId as Id}`, config));
  } catch (error) {
    if (statusOf(error) === 404) return undefined;
    throw error;
  }
}

function fieldVisibilityBody(payload: Payload): Record<string, unknown> {
  const body: Record<string, unknown> = { field: payload.field, view_option: payload.viewOption };
  if (payload.level !== undefined && payload.level !== null) body.level = payload.level;
  return body;
}

async function sendEnvironmentSetting(action: PendingAction): Promise<unknown> {
  const { op, ...payload } = action.payload;
  const id = payload.id as Id;
  switch (op) {
    case "field-visibility":
      return answerOf(apiClient.put(apiPath`/environment/${String(payload.environmentUuid)}/field-visibility`, fieldVisibilityBody(payload)));
    case "custom-field-visibility":
      return answerOf(apiClient.post(apiPath`/inputs/hidden-input/${payload.inputCardId as Id}`, { hide: payload.hide, view_option: payload.viewOption }));
    case "custom-field-update": {
      const { name, type, enterpriseId, relationEnvironmentId } = payload;
      const body = { name, type, enterprise_id: enterpriseId, relation_environment_id: relationEnvironmentId ?? "" };
      return answerOf(apiClient.put(apiPath`/environment/input/${id}`, body));
    }
    case "custom-field-option-update":
      return answerOf(apiClient.put(apiPath`/option-select/${id}`, { content: payload.content, color: payload.color }));
    case "custom-field-delete":
      return answerOf(apiClient.delete(apiPath`/environment/input/${id}`));
    case "custom-field-option-delete":
      return answerOf(apiClient.delete(apiPath`/option-select/${id}`));
    case "view-enable": {
      const environmentId = await resolveEnvironmentServerId(payload.environmentId);
      return answerOf(apiClient.post("/view-pipeline-user", { all_view_id: payload.allViewId, user_id: payload.userId, environment_id: environmentId }));
    }
    case "view-disable": {
      const rowIds = (payload.rowIds as Id[] | undefined) ?? [];
      return Promise.all(rowIds.map((rowId) => answerOf(apiClient.delete(apiPath`/view-pipeline-user/${rowId}`))));
    }
    case "permission-update": {
      const body = { permission: payload.permission, environment_id: payload.environmentId, only_member: payload.onlyMember };
      return answerOf(apiClient.post("/environment/update-permission", body));
    }
    case "delete-all-members-access":
      return answerOf(apiClient.post("/permission-environment/delete-others", { environment_id: payload.environmentId }));
    case "environment-update": {
      const { enterpriseId, name, photo, lead, color, folderId } = payload;
      const body = { enterprise_id: Number(enterpriseId), name, photo, lead, color, folder_id: folderId };
      return answerOf(apiClient.put(apiPath`/environment/${payload.environmentId as Id}`, body));
    }
    case "environment-color-emoji":
      return answerOf(apiClient.put("/environment/color/emoji", { color: payload.color, photo: payload.photo, id: payload.environmentId }));
    case "environment-delete":
      return deleteEnvironment(payload);
    default:
      throw new Error(`Operação de configuração de ambiente desconhecida: ${String(op)}`);
  }
}

/** Registers the queue's handler of environment settings (done at start; repeating it is harmless). */
export function registerEnvironmentSettingsHandler(): void {
  registerActionHandler(ENVIRONMENT_SETTINGS_ENTITY, sendEnvironmentSetting);
}

async function enqueueSetting(entityId: string, op: string, payload: Payload, dependsOn?: string, local?: LocalChange): Promise<unknown> {
  if (!handlerFor(ENVIRONMENT_SETTINGS_ENTITY)) registerEnvironmentSettingsHandler();
  const { settled } = await queueWrite({ entity: ENVIRONMENT_SETTINGS_ENTITY, entityId, type: "update", op, payload, dependsOn, local });
  return settled;
}

const viewKey = (environmentId: Id, allViewId: Id) => `view:${environmentId}:${allViewId}`;
const environmentKey = (environmentId: Id) => `environment:${environmentId}`;

/** Queues PUT /environment/{uuid}/field-visibility; answers the server's answer. */
export function setFieldVisibilityViaQueue(environmentUuid: string, field: string, viewOption: string, level?: string): Promise<unknown> {
  return enqueueSetting(`${environmentUuid}:${field}`, "field-visibility", { environmentUuid, field, viewOption, level });
}

export const setCustomFieldVisibilityViaQueue = (inputCardId: Id, hide: boolean | number, viewOption: string) =>
  enqueueSetting(`field:${inputCardId}`, "custom-field-visibility", { inputCardId, hide, viewOption });

export const updateCustomFieldViaQueue = (id: Id, name: string, type: string, enterpriseId: Id, relationEnvironmentId?: Id | null) =>
  enqueueSetting(`field:${id}`, "custom-field-update", { id, name, type, enterpriseId, relationEnvironmentId });

export const updateCustomFieldOptionViaQueue = (id: Id, content: string, color: string) =>
  enqueueSetting(`option:${id}`, "custom-field-option-update", { id, content, color });

export const deleteCustomFieldViaQueue = (id: Id) => enqueueSetting(`field:${id}`, "custom-field-delete", { id });

export const deleteCustomFieldOptionViaQueue = (id: Id) => enqueueSetting(`option:${id}`, "custom-field-option-delete", { id });

/** Enables a view for the user; an environment created here is waited for. */
export async function enableViewViaQueue(allViewId: Id, userId: Id, environmentId: Id): Promise<unknown> {
  const dependsOn = looksLikeUuid(environmentId) ? await openCreateOfEnvironment(environmentId) : undefined;
  return enqueueSetting(viewKey(environmentId, allViewId), "view-enable", { allViewId, userId, environmentId }, dependsOn);
}

/**
 * Disables a view. When its enable has not left yet, that enable and every later open
 * action of the chain are canceled and nothing is stored (the answer is nothing); else the
 * disable waits for the enable, when there is one.
 */
export async function disableViewViaQueue(rowIds: Id[], environmentId: Id, allViewId: Id): Promise<unknown> {
  const chainKey = `${ENVIRONMENT_SETTINGS_ENTITY}:${viewKey(environmentId, allViewId)}`;
  const chain = (await listOpenActions()).filter((action) => action.chainKey === chainKey);
  const enable = chain.findLast((action) => action.payload.op === "view-enable");
  if (enable?.status === "pending") {
    for (const action of chain.filter((open) => open.seq >= enable.seq)) await cancelActionWithReason(action, VIEW_DISABLED_BEFORE_ENABLE);
    return undefined;
  }
  return enqueueSetting(viewKey(environmentId, allViewId), "view-disable", { rowIds, environmentId, allViewId }, enable?.id);
}

export const updateEnvironmentPermissionViaQueue = (permission: string, environmentId: Id, onlyMember: boolean | number) =>
  enqueueSetting(`permission:${environmentId}`, "permission-update", { permission, environmentId, onlyMember });

export const deleteOtherMembersAccessViaQueue = (environmentId: Id) =>
  enqueueSetting(`members:${environmentId}`, "delete-all-members-access", { environmentId });

export interface EnvironmentUpdate {
  environmentId: Id;
  enterpriseId: Id;
  name: string;
  photo?: string | null;
  lead?: boolean;
  color?: string | null;
  folderId?: Id | null;
}

/** `local`: the change shown meanwhile, taken back by the queue when the update fails. */
export const updateEnvironmentViaQueue = (fields: EnvironmentUpdate, local?: LocalChange) =>
  enqueueSetting(environmentKey(fields.environmentId), "environment-update", { ...fields }, undefined, local);

export const setEnvironmentColorIconViaQueue = (environmentId: Id, color: string | null, photo: string | null) =>
  enqueueSetting(environmentKey(environmentId), "environment-color-emoji", { environmentId, color, photo });

export interface EnvironmentDeleteOptions {
  migrate_shared_cards?: boolean;
  copy_custom_fields?: boolean;
  copy_field_files?: boolean;
}

/** `local`: the change shown meanwhile, taken back by the queue when the delete fails. */
export const deleteEnvironmentViaQueue = (environmentId: Id, options?: EnvironmentDeleteOptions, local?: LocalChange) =>
  enqueueSetting(environmentKey(environmentId), "environment-delete", { environmentId, options }, undefined, local);
