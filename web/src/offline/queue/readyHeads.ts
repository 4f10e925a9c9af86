import { isOpen, type PendingAction } from "./types";

const bySeq = (a: PendingAction, b: PendingAction) => a.seq - b.seq;

/**
 * The actions that may be sent now: at most one per chain, none of a chain that is being
 * sent (by this page, or marked "sending" by any page), none whose dependency is still
 * open; in seq order.
 */
export function readyHeads(open: readonly PendingAction[], busyChains: ReadonlySet<string>): PendingAction[] {
  const busy = new Set(busyChains);
  const openIds = new Set<string>();
  for (const action of open) {
    if (action.status === "sending") busy.add(action.chainKey);
    if (isOpen(action)) openIds.add(action.id);
  }

  const heads = new Map<string, PendingAction>();
  for (const action of open) {
    if (action.status !== "pending" || busy.has(action.chainKey)) continue;
    if (action.dependsOn !== undefined && openIds.has(action.dependsOn)) continue;
    const kept = heads.get(action.chainKey);
    if (!kept || action.seq < kept.seq) heads.set(action.chainKey, action);
  }
  return [...heads.values()].sort(bySeq);
}
