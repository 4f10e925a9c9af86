// The action queue as the sidebar sees it, live from the offline store: how many actions
// there are, how many are finished, and the first failed one, which blocks its chain.
// Once every action counted is finished, the finished ones are cleared a moment later.

import { liveQuery } from "dexie";
import { useEffect, useState } from "react";
import { offlineDb } from "../../offline/offlineDb";
import { cleanQueue, type PendingAction } from "../../offline/actionQueue";

export interface QueueSummary {
  total: number;
  /** Done or canceled. */
  resolved: number;
  /** The failed action with the smallest seq. */
  blocking: PendingAction | null;
}

export const EMPTY_SUMMARY: QueueSummary = { total: 0, resolved: 0, blocking: null };

export const CLEAN_DELAY_MS = 800;

export function summarise(actions: readonly PendingAction[]): QueueSummary {
  let resolved = 0;
  let blocking: PendingAction | null = null;
  for (const action of actions) {
    if (action.status === "done" || action.status === "canceled") resolved += 1;
    if (action.status === "failed" && (blocking === null || action.seq < blocking.seq)) blocking = action;
  }
  return { total: actions.length, resolved, blocking };
}

export function useQueueSummary(): QueueSummary {
  const [summary, setSummary] = useState(EMPTY_SUMMARY);
  useEffect(() => {
    const subscription = liveQuery(() => offlineDb.pendingActions.toArray()).subscribe({
      next: (actions) => setSummary(summarise(actions)),
      error: () => setSummary(EMPTY_SUMMARY),
    });
    return () => subscription.unsubscribe();
  }, []);
  return summary;
}

/** Clears the finished actions 800 ms after everything counted finished, unless the summary changes first. */
export function useQueueCleanUp({ total, resolved }: QueueSummary): void {
  useEffect(() => {
    if (total === 0 || total !== resolved) return undefined;
    const timer = setTimeout(() => void cleanQueue(), CLEAN_DELAY_MS);
    return () => clearTimeout(timer);
  }, [total, resolved]);
}
