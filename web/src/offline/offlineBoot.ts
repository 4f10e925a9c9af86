// The offline store's part of the page start: the legacy clean-up and the debug handle at
// the application's mount, and, while a session lasts, the queue's start and its triggers.
// The areas have registered their queue entities by then (at the page's start).

import { isNetworkOnline } from "../core/networkState";
import { installDebugHandle } from "./debugHandle";
import { removeLegacyDatabase } from "./legacyDatabase";
import { runQueue } from "./queue/runQueue";
import { startQueue } from "./queue/startQueue";

export const QUEUE_POLL_MS = 30_000;

let started = false;

/** Runs the queue when the window comes back online and every 30 s while online. Returns the stop. */
export function installQueueTriggers(): () => void {
  const onOnline = () => void runQueue();
  const poll = setInterval(() => {
    if (isNetworkOnline()) void runQueue();
  }, QUEUE_POLL_MS);
  window.addEventListener("online", onOnline);
  return () => {
    clearInterval(poll);
    window.removeEventListener("online", onOnline);
  };
}

let prepared = false;

/** Once per page, signed in or not: the legacy database's removal and the debug handle. */
export function prepareOfflineStore(): void {
  if (prepared) return;
  prepared = true;
  void removeLegacyDatabase();
  installDebugHandle();
}

/**
 * Called when a session starts: starts the queue once per page (a later session only
 * re-installs the triggers) and answers the stop of the triggers for the sign-out.
 */
export function startOfflineStore(): () => void {
  if (!started) {
    started = true;
    void startQueue().then(runQueue);
  }
  return installQueueTriggers();
}
