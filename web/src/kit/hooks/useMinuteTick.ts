// One timer for every subscriber: it fires 50 ms after each full minute of the clock and
// stops when nobody listens.

import { useSyncExternalStore } from "react";

const AFTER_MINUTE_MS = 50;

let lastTick = Date.now();
let timer: number | undefined;
const listeners = new Set<() => void>();

function schedule(): void {
  const now = Date.now();
  const delay = 60_000 - (now % 60_000) + AFTER_MINUTE_MS;
  timer = window.setTimeout(() => {
    lastTick = Date.now();
    for (const listener of listeners) listener();
    schedule();
  }, delay);
}

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  if (listeners.size === 1) {
    lastTick = Date.now();
    schedule();
  }
  return () => {
    listeners.delete(listener);
    if (listeners.size === 0 && timer !== undefined) {
      window.clearTimeout(timer);
      timer = undefined;
    }
  };
}

const snapshot = () => lastTick;

/** The time (ms) of the last minute tick; re-renders the caller once a minute. */
export function useMinuteTick(): number {
  return useSyncExternalStore(subscribe, snapshot, snapshot);
}
