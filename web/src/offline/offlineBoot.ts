// The offline store's part of the page start, called once from the application's mount:
// legacy clean-up, debug handle, the queue's entities, the queue start and its triggers.

import { installDebugHandle } from "./debugHandle";
import { registerEnvironmentHandler } from "./environmentActions";
import { registerEnvironmentSettingsHandler } from "./environmentSettingsActions";
import { removeLegacyDatabase } from "./legacyDatabase";
import { registerCardAndColumnEntities } from "./queueEntities";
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
    // the queue's entity and handler registrations, before the queue starts
    registerEnvironmentHandler();
    registerEnvironmentSettingsHandler();
    registerCardAndColumnEntities();
    void startQueue().then(runQueue);
  }
  return installQueueTriggers();
}
