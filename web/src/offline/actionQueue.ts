// The action queue as the views outside this area use it: its rows, the user's retry and
// cancel, the clean-up of finished actions and the sentence for a stored error.

export { humanizeActionError } from "./queue/actionErrors";
export { cleanQueue } from "./queue/actionStore";
export { cancelAction, retryAction } from "./queue/queueControl";
export type { PendingAction } from "./queue/types";
