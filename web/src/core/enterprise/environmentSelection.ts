// The tab's environment selection as the enterprise side clears it, and the window
// events through which the enterprise's realtime handlers tell the environment side.

import { removeSession } from "../../kit/storage";

export const CLEAR_ENVIRONMENT_EVENT = "oxel:clear-environment";
export const ENVIRONMENT_UPDATED_EVENT = "oxel:environment-updated";
export const ENVIRONMENT_DELETED_EVENT = "oxel:environment-deleted";
export const ENVIRONMENT_PERMISSION_UPDATED_EVENT = "oxel:environment-permission-updated";
export const ENVIRONMENT_MODEL_CREATED_EVENT = "oxel:environment-model-created";
export const ENVIRONMENT_MODEL_APPLIED_EVENT = "oxel:environment-model-applied";

export const SELECTED_ENVIRONMENT_KEY = "selectedEnvironment";

export function clearEnvironmentSelection(): void {
  removeSession(SELECTED_ENVIRONMENT_KEY);
  window.dispatchEvent(new Event(CLEAR_ENVIRONMENT_EVENT));
}

export function dispatchWindowEvent(name: string, detail: unknown): void {
  window.dispatchEvent(new CustomEvent(name, { detail }));
}
