// Taking back the change of an action that failed or was withdrawn: the local row through
// the undo its write left (kept for the page's life), else through the action's stored
// previous state; the cached queries through the entity's cache rollback.

import { withReportingScope } from "../../core/errorReportingScope";
import { reportStoreFailure } from "../storeFailures";
import { entityDefinition } from "./entityRegistry";
import { rollbackLocalRow } from "./localRowSettlement";
import type { PendingAction } from "./types";

export type LocalUndo = () => Promise<void> | void;

const undos = new Map<string, LocalUndo>();

export function keepLocalUndo(actionId: string, undo: LocalUndo): void {
  undos.set(actionId, undo);
}

/** The action went through: its change stays. */
export function forgetLocalUndo(actionId: string): void {
  undos.delete(actionId);
}

export function forgetLocalUndos(): void {
  undos.clear();
}

function reportCacheRollbackFailure(action: PendingAction, error: unknown): void {
  withReportingScope((scope) => {
    scope.setTag("source", "action-queue");
    scope.setTag("queue.entity", action.entity);
    scope.setFingerprint(["action-queue", "rollbackCache", action.entity]);
    scope.captureException(error);
  });
}

/**
 * Takes one action's change back, once. `fromPreviousState`: with no undo kept, the row is
 * put back from the action's previous state (the failing head of a chain, whose previous
 * state is the row before the whole chain).
 */
export async function undoChange(action: PendingAction, fromPreviousState: boolean): Promise<void> {
  const undo = undos.get(action.id);
  undos.delete(action.id);
  if (undo) {
    try {
      await undo();
    } catch (error) {
      reportStoreFailure(`undo:${action.entity}`, error);
    }
  } else if (fromPreviousState) {
    await rollbackLocalRow(action);
  }
  try {
    entityDefinition(action.entity)?.rollbackCache?.(action);
  } catch (error) {
    reportCacheRollbackFailure(action, error);
  }
}
