// What the environments add to the shared flows: the queue entities of environments, their
// settings and their columns, the queued sending of the field visibility, the column
// enqueuers on the debug handle.

import { registerFieldVisibilitySender } from "../core/currentEnvironment/environmentServices";
import { addToDebugHandle } from "../offline/debugHandle";
import { createPipelineViaQueue, deletePipelineViaQueue, registerColumnEntity, updatePipelineViaQueue } from "./columns/columnOps";
import { registerEnvironmentHandler } from "./environmentOps";
import { registerEnvironmentSettingsHandler, setFieldVisibilityViaQueue } from "./settings/environmentSettingsOps";

export function registerEnvironments(): void {
  registerEnvironmentHandler();
  registerEnvironmentSettingsHandler();
  registerColumnEntity();
  registerFieldVisibilitySender(setFieldVisibilityViaQueue);
  addToDebugHandle("pipelineQueue", { createPipelineViaQueue, updatePipelineViaQueue, deletePipelineViaQueue });
}
