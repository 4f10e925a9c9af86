// What the environments add to the shared flows: the queue entities of environments, their
// settings and their columns, the queued sending of the field visibility, the column
// enqueuers on the debug handle, and a new sign-in without the paused board filters.

import { registerFieldVisibilitySender } from "../core/currentEnvironment/environmentServices";
import { registerSignInReset } from "../core/session/signInReset";
import { addToDebugHandle } from "../offline/debugHandle";
import { createPipelineViaQueue, deletePipelineViaQueue, registerColumnEntity, updatePipelineViaQueue } from "./columns/columnOps";
import { registerEnvironmentHandler } from "./environmentOps";
import { registerEnvironmentSettingsHandler, setFieldVisibilityViaQueue } from "./settings/environmentSettingsOps";
import { clearFilterPauses } from "./board/filters/filterPause";

export function registerEnvironments(): void {
  registerEnvironmentHandler();
  registerEnvironmentSettingsHandler();
  registerColumnEntity();
  registerFieldVisibilitySender(setFieldVisibilityViaQueue);
  addToDebugHandle("pipelineQueue", { createPipelineViaQueue, updatePipelineViaQueue, deletePipelineViaQueue });
  registerSignInReset(clearFilterPauses);
}
