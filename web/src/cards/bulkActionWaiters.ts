// Callers of a bulk card action wait here for its completion event, which arrives on
// the user's channel under the action's `bulk_action_id`.

export interface BulkActionEvent {
  bulk_action_id?: string | number;
  status?: string;
  parent_card_id?: number | string | null;
  [field: string]: unknown;
}

const waiters = new Map<string, (event: BulkActionEvent) => void>();

export function awaitBulkAction(bulkActionId: string | number): Promise<BulkActionEvent> {
  return new Promise((resolve) => waiters.set(String(bulkActionId), resolve));
}

/** Hands the event to whoever waits for its action; answers whether someone did. */
export function settleBulkAction(event: BulkActionEvent): boolean {
  if (event.bulk_action_id === undefined) return false;
  const key = String(event.bulk_action_id);
  const waiter = waiters.get(key);
  if (!waiter) return false;
  waiters.delete(key);
  waiter(event);
  return true;
}
