// Callers waiting for an action to settle. Waiters live in memory only: after a reload
// nobody waits for the stored actions. Every caller of `awaitAction` is settled.

/** How a waiting caller learns an action's end: the server's answer, or queued (postponed offline, not confirmed). */
export type ActionOutcome<T = unknown> = { status: "confirmed"; answer: T } | { status: "queued" };

interface Waiter {
  resolve: (answer: unknown) => void;
  queued: () => void;
  reject: (error: unknown) => void;
}

const waiters = new Map<string, Waiter[]>();

function addWaiter(id: string, waiter: Waiter): void {
  waiters.set(id, [...(waiters.get(id) ?? []), waiter]);
}

/**
 * Resolves with the handler's answer when the action (or the action it merged into)
 * succeeds, with nothing when it is postponed while offline; rejects when it fails,
 * when an earlier action of its chain fails, or when it is canceled.
 */
export function awaitAction(id: string): Promise<unknown> {
  return new Promise((resolve, reject) => addWaiter(id, { resolve, queued: () => resolve(undefined), reject }));
}

/** As `awaitAction`, telling a postponement offline apart from an answer that is empty. */
export function awaitActionOutcome(id: string): Promise<ActionOutcome> {
  return new Promise((resolve, reject) =>
    addWaiter(id, { resolve: (answer) => resolve({ status: "confirmed", answer }), queued: () => resolve({ status: "queued" }), reject }),
  );
}

function take(id: string): Waiter[] {
  const taken = waiters.get(id) ?? [];
  waiters.delete(id);
  return taken;
}

export function resolveWaiters(id: string, answer?: unknown): void {
  for (const waiter of take(id)) waiter.resolve(answer);
}

/** The action was postponed while offline: its callers carry on without a confirmation. */
export function resolveWaitersQueued(id: string): void {
  for (const waiter of take(id)) waiter.queued();
}

export function rejectWaiters(id: string, error: unknown): void {
  for (const waiter of take(id)) waiter.reject(error);
}
