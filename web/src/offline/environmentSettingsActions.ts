// Environment settings changes travel through the action queue as actions of the entity
// "environment-settings", so they survive a reload and keep their order per target.

import { apiClient } from "../core/http/clients";
import { apiPath } from "../core/http/apiPath";
import { handlerFor, registerActionHandler } from "./queue/entityRegistry";
import type { PendingAction } from "./queue/types";
import { queueWrite } from "./queuedWrite";

export const ENVIRONMENT_SETTINGS_ENTITY = "environment-settings";

async function sendEnvironmentSetting(action: PendingAction): Promise<unknown> {
  const { op, ...payload } = action.payload;
  if (op === "field-visibility") {
    const body: Record<string, unknown> = { field: payload.field, view_option: payload.viewOption };
    if (payload.level !== undefined && payload.level !== null) body.level = payload.level;
    const { data } = await apiClient.put(apiPath`/environment/${String(payload.environmentUuid)}/field-visibility`, body);
    return data;
  }
  throw new Error(`Operação de configuração de ambiente desconhecida: ${String(op)}`);
}

/** Registers the queue's handler of environment settings (done at start; repeating it is harmless). */
export function registerEnvironmentSettingsHandler(): void {
  registerActionHandler(ENVIRONMENT_SETTINGS_ENTITY, sendEnvironmentSetting);
}

async function enqueueSetting(entityId: string, op: string, payload: Record<string, unknown>): Promise<unknown> {
  if (!handlerFor(ENVIRONMENT_SETTINGS_ENTITY)) registerEnvironmentSettingsHandler();
  const { settled } = await queueWrite({ entity: ENVIRONMENT_SETTINGS_ENTITY, entityId, type: "update", op, payload });
  return settled;
}

/** Queues PUT /environment/{uuid}/field-visibility; answers the server's answer. */
export function setFieldVisibilityViaQueue(environmentUuid: string, field: string, viewOption: string, level?: string): Promise<unknown> {
  return enqueueSetting(`${environmentUuid}:${field}`, "field-visibility", { environmentUuid, field, viewOption, level });
}
