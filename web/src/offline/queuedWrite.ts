// The one door for changes shown before the server confirms them: the change is written
// locally, its action queued and the queue started; when the action fails, or is canceled
// because an earlier action of its chain failed or it was withdrawn with a reason, the
// local change and the cached queries are taken back together.

import { chainKeyOf, enqueueAction } from "./queue/actionStore";
import { awaitActionOutcome, type ActionOutcome } from "./queue/actionWaiters";
import { keepLocalUndo } from "./queue/changeUndo";
import { inChainTurn } from "./queue/chainTurns";
import { runQueue } from "./queue/runQueue";
import type { ActionPayload, ActionType, PendingAction } from "./queue/types";
import { reportStoreFailure } from "./storeFailures";

export type PreviousState = Record<string, unknown> | null;

export interface LocalChange {
  /**
   * Stores the change (the local row, and the cached queries the page shows) and answers the
   * state before it (null for a create), kept as the action's previous state. A throw is
   * reported as a failure of the local store and nothing is queued.
   */
  write: () => Promise<PreviousState> | PreviousState;
  /**
   * Takes the stored change back. Runs at most once, for a failed or withdrawn action; a row
   * that is gone by then is left alone. The entity's `rollbackCache` runs with it.
   */
  undo: () => Promise<void> | void;
}

export interface QueuedWriteRequest {
  entity: string;
  /** A server id, a uuid or a custom key; the chain is entity + ":" + entityId. */
  entityId: string | number;
  type: ActionType;
  /** The payload's `op`: which request the entity's handler sends. */
  op: string;
  payload?: Omit<ActionPayload, "op">;
  /** An action that must be settled before this one is sent. */
  dependsOn?: string;
  local?: LocalChange;
  /** The state before the change when no local change answers it (the cached queries' copy). */
  previousState?: PreviousState;
}

export interface QueuedWrite {
  action: PendingAction;
  /**
   * The handler's answer; nothing when the action was postponed while offline; rejects when
   * the action fails or is canceled (the change is already taken back by then). Leaving it
   * unawaited is fine.
   */
  settled: Promise<unknown>;
  /** As `settled`, telling "queued, not confirmed" (postponed offline) apart from an empty answer. */
  outcome: Promise<ActionOutcome>;
}

async function writeLocally(entity: string, local: LocalChange): Promise<PreviousState> {
  try {
    return await local.write();
  } catch (error) {
    reportStoreFailure(`queuedWrite:${entity}`, error);
    throw error;
  }
}

/** The action could not be queued: the change must not stay as if it were on its way. */
async function undoUnqueued(entity: string, local: LocalChange | undefined): Promise<void> {
  try {
    await local?.undo();
  } catch (error) {
    reportStoreFailure(`undo:${entity}`, error);
  }
}

/** The change shown and its action stored, in the chain's turn (a failure of the chain is settled before or after, never during). */
async function storeInTurn(request: QueuedWriteRequest): Promise<PendingAction> {
  const { entity, entityId, type, op, payload, dependsOn, local } = request;
  const previousState = local ? await writeLocally(entity, local) : (request.previousState ?? null);
  let action: PendingAction;
  try {
    action = await enqueueAction({ entity, entityId, type, payload: { ...payload, op }, previousState, dependsOn });
  } catch (error) {
    await undoUnqueued(entity, local);
    throw error;
  }
  if (local) keepLocalUndo(action.id, local.undo);
  return action;
}

/** Writes the change locally, queues its action and starts the queue. Rejects when nothing was queued. */
export async function queueWrite(request: QueuedWriteRequest): Promise<QueuedWrite> {
  const { action, outcome } = await inChainTurn(chainKeyOf(request.entity, request.entityId), async () => {
    const stored = await storeInTurn(request);
    return { action: stored, outcome: awaitActionOutcome(stored.id) };
  });
  const settled = outcome.then((settlement) => (settlement.status === "confirmed" ? settlement.answer : undefined));
  outcome.catch(() => undefined);
  settled.catch(() => undefined);
  void runQueue();
  return { action, settled, outcome };
}
