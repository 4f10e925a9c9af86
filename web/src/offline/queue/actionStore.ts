// The stored queue (table pendingActions). An action the store refuses to take is kept
// in memory for the page's life and the failure reported: the queue neither loses the
// action nor, when a status write is refused, sends a settled action again.

import { isTemporaryId } from "../ids";
import { groupCommit } from "../groupCommit";
import { KeyedWrites } from "../keyedWrites";
import { newUuid } from "../../core/uuid";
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

/** Fields set to undefined are removed from the action. An action's id, chain and seq never change. */
export type ActionPatch = Partial<Omit<PendingAction, "id" | "chainKey" | "seq">>;

/** What the store finds an action by: its id, and its chain and seq, which place it in the chain's range. */
export type ActionKey = Pick<PendingAction, "id" | "chainKey" | "seq">;

export class TemporaryIdError extends Error {
  constructor(entityId: string) {
    super(`"${entityId}" is not a server id yet; hold the action until the row is created`);
    this.name = "TemporaryIdError";
  }
}

const unsaved = new Map<string, PendingAction>();
const rowWrites = new KeyedWrites();

/** The chain of an entity's actions: they are sent one at a time, in order. */
export const chainKeyOf = (entity: string, entityId: string | number): string => `${entity}:${String(entityId)}`;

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
    chainKey: chainKeyOf(input.entity, entityId),
    seq: nextClock(),
    createdAt: Date.now(),
  };
  if (input.dependsOn !== undefined) action.dependsOn = input.dependsOn;
  try {
    await offlineDb.pendingActions.put(action);
  } catch (error) {
    unsaved.set(action.id, action);
    reportStoreFailure("enqueueAction", error);
  }
  return action;
}

function withPatch(action: PendingAction, patch: ActionPatch): PendingAction {
  const overlaid = Object.entries({ ...action, ...patch, id: action.id }).filter(([, value]) => value !== undefined);
  return Object.fromEntries(overlaid) as unknown as PendingAction;
}

/** An action to update: by its key, or by its id alone. */
type Target = ActionKey | { id: string; chainKey?: undefined; seq?: undefined };

/** One part of a write: without a patch, a check that answers which actions are in one of the `onlyIf` statuses. */
export interface ActionWrite {
  actions: readonly ActionKey[];
  patch?: ActionPatch;
  /** Only actions in one of these statuses take the patch. */
  onlyIf?: readonly ActionStatus[];
}

interface Update {
  targets: readonly Target[];
  patch?: ActionPatch;
  onlyIf?: readonly ActionStatus[];
  /** The ids that took it (or passed the check), once written. */
  changed: string[];
}

/** Lays the updates over the rows in order; answers the ids of the rows a patch changed. */
function overlay(updates: readonly Update[], latest: Map<string, PendingAction>): Set<string> {
  const patched = new Set<string>();
  for (const update of updates) {
    update.changed = [];
    for (const { id } of update.targets) {
      const current = latest.get(id);
      if (!current || (update.onlyIf && !update.onlyIf.includes(current.status))) continue;
      update.changed.push(id);
      if (!update.patch) continue;
      latest.set(id, withPatch(current, update.patch));
      patched.add(id);
    }
  }
  return patched;
}

/** The lowest and the highest seq of a chain's targets. */
function seqRange(chain: readonly ActionKey[]): [number, number] {
  let low = Infinity;
  let high = -Infinity;
  for (const { seq } of chain) {
    low = Math.min(low, seq);
    high = Math.max(high, seq);
  }
  return [low, high];
}

/**
 * The stored rows of the targets. Several actions of one chain are read as one range of
 * the chain's seqs (a merge group is one read, not one per action); the others by id.
 */
async function readStored(targets: ReadonlyMap<string, Target>): Promise<PendingAction[]> {
  const table = offlineDb.pendingActions;
  const byId: string[] = [];
  const chains = new Map<string, ActionKey[]>();
  for (const target of targets.values()) {
    if (target.chainKey === undefined) {
      byId.push(target.id);
      continue;
    }
    const chain = chains.get(target.chainKey);
    if (chain) chain.push(target);
    else chains.set(target.chainKey, [target]);
  }
  const ranged: [string, ActionKey[]][] = [];
  for (const [chainKey, chain] of chains) {
    if (chain.length > 1) ranged.push([chainKey, chain]);
    else byId.push(...chain.map((action) => action.id));
  }
  const reads = await Promise.all([
    table.bulkGet(byId),
    ...ranged.map(([chainKey, chain]) => {
      const [low, high] = seqRange(chain);
      return table.where("[chainKey+seq]").between([chainKey, low], [chainKey, high], true, true).toArray();
    }),
  ]);
  return reads.flat().filter((row): row is PendingAction => row !== undefined && targets.has(row.id));
}

/**
 * Applies the updates in order, all in one transaction; actions no longer stored are skipped.
 * Only the rows a patch changed are written, and those kept in memory, which the write stores.
 */
async function applyUpdates(batch: readonly Update[][]): Promise<void> {
  const updates = batch.flat();
  const targets = new Map<string, Target>();
  for (const update of updates) for (const target of update.targets) targets.set(target.id, target);
  const latest = new Map<string, PendingAction>();
  let rows: PendingAction[] = [];
  try {
    await offlineDb.transaction("rw", offlineDb.pendingActions, async () => {
      for (const row of await readStored(targets)) latest.set(row.id, row);
      for (const id of targets.keys()) {
        const kept = unsaved.get(id);
        if (kept) latest.set(id, kept);
      }
      const patched = overlay(updates, latest);
      rows = [...latest.values()].filter((action) => patched.has(action.id) || unsaved.has(action.id));
      await offlineDb.pendingActions.bulkPut(rows);
    });
    for (const { id } of rows) unsaved.delete(id);
  } catch (error) {
    reportStoreFailure("updateAction", error);
    // what could not be written stays in memory; after a failed read only what was already there
    if (latest.size === 0) {
      for (const id of targets.keys()) {
        const current = unsaved.get(id);
        if (current) latest.set(id, current);
      }
      const patched = overlay(updates, latest);
      rows = [...latest.values()].filter((action) => patched.has(action.id) || unsaved.has(action.id));
    }
    for (const action of rows) unsaved.set(action.id, action);
  }
}

// a round that settles a thousand chains writes a few times, not a thousand
const writeInBatch = groupCommit(applyUpdates);

/**
 * Applies the writes in order, in one transaction; writes to one action apply in the order
 * they were asked for. Answers, for each write, the ids that took its patch (or passed its check).
 */
export async function writeTogether(writes: readonly ActionWrite[]): Promise<string[][]> {
  const updates: Update[] = writes.map(({ actions, patch, onlyIf }) => ({ targets: actions, patch, onlyIf, changed: [] }));
  await writeUpdates(updates);
  return updates.map((update) => update.changed);
}

/**
 * Overlays the patch on the stored actions (with `onlyIf`, on those still in one of these
 * statuses). Answers the ids that took the patch.
 */
export async function updateActions(actions: readonly ActionKey[], patch: ActionPatch, onlyIf?: readonly ActionStatus[]): Promise<string[]> {
  const [changed = []] = await writeTogether([{ actions, patch, onlyIf }]);
  return changed;
}

export const updateAction = async (id: string, patch: ActionPatch): Promise<void> => {
  await writeUpdates([{ targets: [{ id }], patch, changed: [] }]);
};

async function writeUpdates(updates: Update[]): Promise<void> {
  const ids = updates.flatMap((update) => update.targets.map((target) => target.id));
  if (ids.length === 0) return;
  await rowWrites.run(ids, () => writeInBatch(updates));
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

/** The stored actions of the given statuses, read in one transaction with one indexed query per status. */
function withStatuses(statuses: readonly ActionStatus[]): Promise<PendingAction[]> {
  const table = offlineDb.pendingActions;
  return offlineDb.transaction("r", table, async () => {
    const lists = await Promise.all(statuses.map((status) => table.where("status").equals(status).toArray()));
    return lists.flat();
  });
}

export async function listOpenActions(): Promise<PendingAction[]> {
  const actions = await readActions("listOpenActions", () => withStatuses(["pending", "sending"]));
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
    for (const { id } of await withStatuses(statuses)) {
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
  const sending = (await listOpenActions()).filter((action) => action.status === "sending");
  await updateActions(sending, { status: "pending" });
}

/** Forgets the actions kept in memory; the store itself is emptied by its owner. */
export function forgetUnsavedActions(): void {
  unsaved.clear();
}
