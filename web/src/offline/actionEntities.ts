// What an area needs to put its own entities on the action queue: the registry of entity
// definitions and handlers, the action's shapes, the open actions, the reading of a failed
// request, an action's outcome and the queue's events.

export { awaitAction, type ActionOutcome } from "./queue/actionWaiters";
export { actionErrorMessage, conflictRecord, statusOf } from "./queue/actionErrors";
export { listOpenActions } from "./queue/actionStore";
export { entityDefinition, handlerFor, registerActionHandler, registerEntity } from "./queue/entityRegistry";
export { cancelActionWithReason } from "./queue/queueControl";
export { onQueueEvent } from "./queue/queueEvents";
export { runQueue } from "./queue/runQueue";
export type { ActionPayload, ActionType, EntityDefinition, PendingAction, QueueEvent } from "./queue/types";
