// The stored queue (table pendingActions). An action the store refuses to take is kept
// in memory for the page's life and the failure reported: the queue neither loses the
// action nor, when a status write is refused, sends a settled action again.

import { isTemporaryId } from "../ids";
import { newUuid } from "../newUuid";
import { offlineDb } from "../offlineDb";
import { reportStoreFailure } from "../storeFailures";
import { nextClock } from "./queueClock";
import { isOpen, type ActionPayload, type ActionStatus, type ActionType, type PendingAction } from "./types";

export interface NewAction {
  entity: string;
  entityId: string | number;
  type: ActionType;
  payload: ActionPayload;
  previousState?: Record<string, unknown> | null;
  dependsOn?: string;
}

/** Fields set to undefined are removed from the action. */
export type ActionPatch = Partial<Omit<PendingAction, "id">>;

export class TemporaryIdError extends Error {
  constructor(entityId: string) {
    super(`"${entityId}" is not a server id yet; hold the action until the row is created`);
    this.name = "TemporaryIdError";
  }
}

const unsaved = new Map<string, PendingAction>();
const writes = new Map<string, Promise<void>>();

async function save(action: PendingAction, operation: string): Promise<void> {
  try {
    await offlineDb.pendingActions.put(action);
    unsaved.delete(action.id);
  } catch (error) {
    unsaved.set(action.id, action);
    reportStoreFailure(operation, error);
  }
}

/** Stores a new pending action. It does not start the queue: the caller runs it. */
export async function enqueueAction(input: NewAction): Promise<PendingAction> {
  const entityId = String(input.entityId);
  if (isTemporaryId(entityId)) throw new TemporaryIdError(entityId);
  const action: PendingAction = {
    id: newUuid(),
    entity: input.entity,
    entityId,
    type: input.type,
    payload: input.payload,
    previousState: input.previousState ?? null,
    status: "pending",
    chainKey: `${input.entity}:${entityId}`,
    seq: nextClock(),
    createdAt: Date.now(),
  };
  if (input.dependsOn !== undefined) action.dependsOn = input.dependsOn;
  await save(action, "enqueueAction");
  return action;
}

function withPatch(action: PendingAction, patch: ActionPatch): PendingAction {
  const overlaid = Object.entries({ ...action, ...patch, id: action.id }).filter(([, value]) => value !== undefined);
  return Object.fromEntries(overlaid) as unknown as PendingAction;
}

async function applyUpdate(id: string, patch: ActionPatch): Promise<void> {
  let current = unsaved.get(id);
  if (!current) {
    try {
      current = await offlineDb.pendingActions.get(id);
    } catch (error) {
      reportStoreFailure("updateAction", error);
      return;
    }
  }
  if (current) await save(withPatch(current, patch), "updateAction");
}

/** Overlays the patch on the stored action; writes to one action apply in the order they were asked for. */
export function updateAction(id: string, patch: ActionPatch): Promise<void> {
  const next = (writes.get(id) ?? Promise.resolve()).then(() => applyUpdate(id, patch));
  writes.set(id, next);
  void next.then(() => {
    if (writes.get(id) === next) writes.delete(id);
  });
  return next;
}

/** Stored rows with the actions kept in memory laid over them, in seq order. */
async function readActions(operation: string, query: () => Promise<PendingAction[]>): Promise<PendingAction[]> {
  const byId = new Map<string, PendingAction>();
  try {
    for (const action of await query()) byId.set(action.id, action);
  } catch (error) {
    reportStoreFailure(operation, error);
  }
  for (const action of unsaved.values()) byId.set(action.id, action);
  return [...byId.values()].sort((a, b) => a.seq - b.seq);
}

export async function listOpenActions(): Promise<PendingAction[]> {
  const actions = await readActions("listOpenActions", () =>
    offlineDb.pendingActions.where("status").anyOf("pending", "sending").toArray(),
  );
  return actions.filter(isOpen);
}

export async function hasOpenActionInChain(chainKey: string): Promise<boolean> {
  const actions = await readActions("hasOpenActionInChain", () =>
    offlineDb.pendingActions.where("chainKey").equals(chainKey).toArray(),
  );
  return actions.some((action) => action.chainKey === chainKey && isOpen(action));
}

export function listAllActions(): Promise<PendingAction[]> {
  return readActions("listAllActions", () => offlineDb.pendingActions.toArray());
}

async function removeWithStatus(statuses: ActionStatus[], operation: string): Promise<number> {
  const ids = new Set<string>();
  for (const action of unsaved.values()) if (statuses.includes(action.status)) ids.add(action.id);
  try {
    for (const id of await offlineDb.pendingActions.where("status").anyOf(statuses).primaryKeys()) {
      if (!unsaved.has(id)) ids.add(id);
    }
    await offlineDb.pendingActions.bulkDelete([...ids]);
  } catch (error) {
    reportStoreFailure(operation, error);
    return 0;
  }
  for (const id of ids) unsaved.delete(id);
  return ids.size;
}

/** Removes the done and canceled actions; answers how many. */
export const cleanQueue = () => removeWithStatus(["done", "canceled"], "cleanQueue");

/** Removes the failed actions; answers how many. */
export const discardFailedActions = () => removeWithStatus(["failed"], "discardFailedActions");

/** Sets the actions left "sending" by a closed page back to "pending". */
export async function resetSendingActions(): Promise<void> {
  const open = await listOpenActions();
  await Promise.all(open.filter((action) => action.status === "sending").map((action) => updateAction(action.id, { status: "pending" })));
}

/** Forgets the actions kept in memory; the store itself is emptied by its owner. */
export function forgetUnsavedActions(): void {
  unsaved.clear();
}
