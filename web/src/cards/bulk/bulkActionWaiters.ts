// Callers of a bulk card action wait here for its result: polled every 8 s, at most 225
// times, or handed over by the "card.bulk_action.completed" event on the user's channel,
// whichever comes first. Every caller waiting on one id gets the same result, once, and
// the id leaves the map whatever settles it.

import { apiClient } from "../../core/http/clients";
import { apiPath } from "../../core/http/apiPath";

export interface BulkActionEvent {
  bulk_action_id?: string | number;
  status?: string;
  parent_card_id?: number | string | null;
  [field: string]: unknown;
}

export interface BulkActionResult {
  bulk_action_id: number | string;
  action: string;
  succeeded_count: number;
  skipped_count: number;
  skipped: unknown[];
  status: string;
  error_message: string | null;
}

export const BULK_POLL_INTERVAL_MS = 8000;
export const BULK_POLL_ROUNDS = 225;

interface Waiter {
  settle: (result: BulkActionResult) => void;
  settled: boolean;
}

const waiters = new Map<string, Waiter>();
const pending = new Map<string, Promise<BulkActionResult>>();

type Fields = Record<string, unknown>;

const numberOr = (value: unknown, fallback: number) => (typeof value === "number" && Number.isFinite(value) ? value : fallback);

/** The page's form of a bulk-action record, whether it came from polling or from the event. */
export function toBulkActionResult(record: Fields, bulkActionId: number | string): BulkActionResult {
  return {
    bulk_action_id: (record.bulk_action_id ?? record.id ?? bulkActionId) as number | string,
    action: typeof record.action === "string" ? record.action : "",
    succeeded_count: numberOr(record.succeeded_count ?? record.succeeded, 0),
    skipped_count: numberOr(record.skipped_count, Array.isArray(record.skipped) ? record.skipped.length : 0),
    skipped: Array.isArray(record.skipped) ? record.skipped : [],
    status: typeof record.status === "string" ? record.status : "",
    error_message: typeof record.error_message === "string" ? record.error_message : null,
  };
}

const isFinished = (status: unknown) => status === "completed" || status === "failed";
const wait = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

async function pollOnce(bulkActionId: number | string): Promise<Fields | null> {
  try {
    const { data } = await apiClient.get<Fields>(apiPath`/bulk-actions/${bulkActionId}`);
    const record = (data?.data ?? data) as Fields | null;
    return record && isFinished(record.status) ? record : null;
  } catch {
    return null;
  }
}

async function poll(bulkActionId: number | string, waiter: Waiter): Promise<void> {
  for (let round = 0; round < BULK_POLL_ROUNDS; round += 1) {
    await wait(BULK_POLL_INTERVAL_MS);
    if (waiter.settled) return;
    const record = await pollOnce(bulkActionId);
    if (waiter.settled) return;
    if (record) return waiter.settle(toBulkActionResult(record, bulkActionId));
  }
  waiter.settle(toBulkActionResult({ bulk_action_id: bulkActionId, status: "failed" }, bulkActionId));
}

export function waitForBulkAction(bulkActionId: number | string): Promise<BulkActionResult> {
  const key = String(bulkActionId);
  const existing = pending.get(key);
  if (existing) return existing;
  const result = new Promise<BulkActionResult>((resolve) => {
    const waiter: Waiter = {
      settled: false,
      settle: (outcome) => {
        if (waiter.settled) return;
        waiter.settled = true;
        waiters.delete(key);
        pending.delete(key);
        resolve(outcome);
      },
    };
    waiters.set(key, waiter);
    void poll(bulkActionId, waiter);
  });
  pending.set(key, result);
  return result;
}

/** Hands the event to whoever waits for its action; answers whether someone did. */
export function settleBulkAction(event: BulkActionEvent): boolean {
  if (event.bulk_action_id === undefined || event.bulk_action_id === null) return false;
  const waiter = waiters.get(String(event.bulk_action_id));
  if (!waiter) return false;
  waiter.settle(toBulkActionResult(event, event.bulk_action_id));
  return true;
}
