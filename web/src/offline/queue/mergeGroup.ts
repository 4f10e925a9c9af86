// Consecutive pending actions of one chain with the same mergeable op travel as one
// request: their payloads fold in order, later defined values winning.

import { isOpen, type ActionPayload, type MergeableOp, type PendingAction } from "./types";

export type MergeableOpLookup = (entity: string, op: string) => MergeableOp | undefined;

function canMerge(head: PendingAction, other: PendingAction, lookup: MergeableOpLookup): boolean {
  const op = head.payload.op;
  if (other.entity !== head.entity || op === undefined || other.payload.op !== op) return false;
  const mergeable = lookup(head.entity, op);
  if (!mergeable) return false;
  return (mergeable.identity ?? []).every((field) => head.payload[field] === other.payload[field]);
}

/** The open actions of each chain in seq order, and the ids of the open actions. */
interface OpenIndex {
  chains: Map<string, PendingAction[]>;
  openIds: Set<string>;
}

// one index per round's read of the open actions, so that no head scans them all
const indexes = new WeakMap<readonly PendingAction[], OpenIndex>();

function indexOf(open: readonly PendingAction[]): OpenIndex {
  const known = indexes.get(open);
  if (known) return known;
  const index: OpenIndex = { chains: new Map(), openIds: new Set() };
  for (const action of open) {
    if (isOpen(action)) index.openIds.add(action.id);
    const chain = index.chains.get(action.chainKey);
    if (chain) chain.push(action);
    else index.chains.set(action.chainKey, [action]);
  }
  for (const chain of index.chains.values()) chain.sort((a, b) => a.seq - b.seq);
  indexes.set(open, index);
  return index;
}

/** The first index in the seq-ordered chain holding an action after `seq`. */
function firstAfter(chain: readonly PendingAction[], seq: number): number {
  let low = 0;
  let high = chain.length;
  while (low < high) {
    const middle = (low + high) >>> 1;
    if ((chain[middle]?.seq ?? Infinity) <= seq) low = middle + 1;
    else high = middle;
  }
  return low;
}

/**
 * The head followed by the later pending actions of its chain that can merge with it, up
 * to the first that cannot or that waits for an action still open.
 */
export function mergeGroup(open: readonly PendingAction[], head: PendingAction, lookup: MergeableOpLookup): PendingAction[] {
  const { chains, openIds } = indexOf(open);
  const chain = chains.get(head.chainKey) ?? [];
  const group = [head];
  for (let at = firstAfter(chain, head.seq); at < chain.length; at += 1) {
    const action = chain[at] as PendingAction;
    if (action.status !== "pending" || !canMerge(head, action, lookup)) break;
    if (action.dependsOn !== undefined && openIds.has(action.dependsOn)) break;
    group.push(action);
  }
  return group;
}

export function mergePayloads(group: readonly PendingAction[], lookup: MergeableOpLookup): ActionPayload {
  const merged: ActionPayload = {};
  for (const action of group) {
    for (const [field, value] of Object.entries(action.payload)) {
      if (value !== undefined) merged[field] = value;
    }
  }

  const last = group.at(-1);
  const op = last?.payload.op;
  if (!last || op === undefined) return merged;
  const lastOnly = new Set(lookup(last.entity, op)?.naoHerdam ?? []);
  const fields = Object.keys(merged).filter((field) => !lastOnly.has(field));
  const fromLast = [...lastOnly].filter((field) => last.payload[field] !== undefined);
  return Object.fromEntries([
    ...fields.map((field) => [field, merged[field]]),
    ...fromLast.map((field) => [field, last.payload[field]]),
  ]);
}

/** The action to send for a group: the head itself, or the head carrying the merged payload. */
export function mergedAction(group: readonly PendingAction[], lookup: MergeableOpLookup): PendingAction {
  const [head] = group;
  if (!head) throw new Error("empty merge group");
  return group.length === 1 ? head : { ...head, payload: mergePayloads(group, lookup) };
}
