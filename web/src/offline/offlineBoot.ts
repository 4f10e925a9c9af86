// The offline store's part of the page start, called once from the application's mount:
// legacy clean-up, debug handle, the queue start and its triggers. The areas have
// registered their queue entities by then (at the page's start).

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
    if (navigator.onLine) void runQueue();
  }, QUEUE_POLL_MS);
  window.addEventListener("online", onOnline);
  return () => {
    clearInterval(poll);
    window.removeEventListener("online", onOnline);
  };
}

/**
 * Starts the offline store once per page (a re-mount only re-installs the triggers) and
 * answers the stop of the triggers for the mount's clean-up.
 */
export function startOfflineStore(): () => void {
  if (!started) {
    started = true;
    void removeLegacyDatabase();
    installDebugHandle();
    void startQueue().then(runQueue);
  }
  return installQueueTriggers();
}
