// The user's and the enqueuers' say over single actions: retry, cancel.

import { ActionCanceledError } from "./actionErrors";
import { updateAction } from "./actionStore";
import { rejectWaiters } from "./actionWaiters";
import { undoChange } from "./changeUndo";
import { emitQueueEvent } from "./queueEvents";
import { runQueue } from "./runQueue";
import type { PendingAction } from "./types";

export const ACTION_CANCELED = "Ação cancelada.";

/** Puts a failed or canceled action back in line and starts a run. */
export async function retryAction(id: string): Promise<void> {
  await updateAction(id, { status: "pending", error: undefined });
  void runQueue();
}

/** Cancels without rollback or event; whoever waits for the action is rejected. */
export async function cancelAction(id: string): Promise<void> {
  await updateAction(id, { status: "canceled" });
  rejectWaiters(id, new ActionCanceledError(ACTION_CANCELED));
}

/** Cancels an action that has not left yet (a create undone): its change is taken back, waiters and listeners told why. */
export async function cancelActionWithReason(action: PendingAction, reason: string): Promise<void> {
  await undoChange(action, false);
  const error = new ActionCanceledError(reason);
  rejectWaiters(action.id, error);
  emitQueueEvent({ tipo: "cancelada", acao: action, erro: error });
  await updateAction(action.id, { status: "canceled", error: reason });
}
