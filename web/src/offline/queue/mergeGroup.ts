// Consecutive pending actions of one chain with the same mergeable op travel as one
// request: their payloads fold in order, later defined values winning.

import type { ActionPayload, MergeableOp, PendingAction } from "./types";

export type MergeableOpLookup = (entity: string, op: string) => MergeableOp | undefined;

function canMerge(head: PendingAction, other: PendingAction, lookup: MergeableOpLookup): boolean {
  const op = head.payload.op;
  if (other.entity !== head.entity || op === undefined || other.payload.op !== op) return false;
  const mergeable = lookup(head.entity, op);
  if (!mergeable) return false;
  return (mergeable.identity ?? []).every((field) => head.payload[field] === other.payload[field]);
}

/** The head followed by the later pending actions of its chain that can merge with it, up to the first that cannot. */
export function mergeGroup(open: readonly PendingAction[], head: PendingAction, lookup: MergeableOpLookup): PendingAction[] {
  const later = open
    .filter((action) => action.chainKey === head.chainKey && action.seq > head.seq)
    .sort((a, b) => a.seq - b.seq);
  const group = [head];
  for (const action of later) {
    if (action.status !== "pending" || !canMerge(head, action, lookup)) break;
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
