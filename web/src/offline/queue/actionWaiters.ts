// Callers waiting for an action to settle. Waiters live in memory only: after a reload
// nobody waits for the stored actions. Every caller of `awaitAction` is settled.

interface Waiter {
  resolve: (answer: unknown) => void;
  reject: (error: unknown) => void;
}

const waiters = new Map<string, Waiter[]>();

/**
 * Resolves with the handler's answer when the action (or the action it merged into)
 * succeeds, with nothing when it is postponed while offline; rejects when it fails,
 * when an earlier action of its chain fails, or when it is canceled.
 */
export function awaitAction(id: string): Promise<unknown> {
  return new Promise((resolve, reject) => {
    waiters.set(id, [...(waiters.get(id) ?? []), { resolve, reject }]);
  });
}

function take(id: string): Waiter[] {
  const taken = waiters.get(id) ?? [];
  waiters.delete(id);
  return taken;
}

export function resolveWaiters(id: string, answer?: unknown): void {
  for (const waiter of take(id)) waiter.resolve(answer);
}

export function rejectWaiters(id: string, error: unknown): void {
  for (const waiter of take(id)) waiter.reject(error);
}
