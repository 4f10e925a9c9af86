// The duplicate guards of the notification centre. Keys are texts (42 and "42" are one
// key); an empty key is never remembered and never counts as seen.

export type GuardKey = string | number | null | undefined;

const keyText = (key: GuardKey): string => (key === null || key === undefined ? "" : String(key));

export interface RecentKeySet {
  /** True when the key was seen; otherwise it is remembered and false is answered. */
  seen(key: GuardKey): boolean;
}

/** Remembers the last `limit` keys; a new key past the limit forgets the oldest. */
export function recentKeySet(limit = 50): RecentKeySet {
  const keys = new Set<string>();
  return {
    seen(key) {
      const text = keyText(key);
      if (text === "") return false;
      if (keys.has(text)) return true;
      keys.add(text);
      if (keys.size > limit) keys.delete(keys.values().next().value as string);
      return false;
    },
  };
}

export interface TimedDedupe {
  /** True when the key was stored less than the window ago (it is not refreshed); otherwise it is stored now. */
  seen(key: GuardKey): boolean;
  /** How many keys it holds. */
  readonly size: number;
}

export interface TimedDedupeOptions {
  windowMs?: number;
  /** Above this many keys after a store, the expired ones are dropped. */
  trimAbove?: number;
  now?: () => number;
}

export function timedDedupe({ windowMs = 15_000, trimAbove = 100, now = Date.now }: TimedDedupeOptions = {}): TimedDedupe {
  const storedAt = new Map<string, number>();
  return {
    seen(key) {
      const text = keyText(key);
      if (text === "") return false;
      const time = now();
      const stored = storedAt.get(text);
      if (stored !== undefined && time - stored < windowMs) return true;
      storedAt.delete(text);
      storedAt.set(text, time);
      if (storedAt.size > trimAbove) {
        for (const [entry, at] of storedAt) if (time - at >= windowMs) storedAt.delete(entry);
      }
      return false;
    },
    get size() {
      return storedAt.size;
    },
  };
}

/** The timed guard's key of a route or a message: "route:" + route, else "msg:" + message id, else none. */
export function alertKey(route: string | null | undefined, messageId: GuardKey): string {
  if (route) return `route:${route}`;
  const id = keyText(messageId);
  return id === "" ? "" : `msg:${id}`;
}

/** One guard for the life of the page, shared by chat messages and pushes. */
export const pageAlertGuard = timedDedupe();
