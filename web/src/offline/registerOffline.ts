// What the offline store adds to the shared flows: its sign-out cleanups (the next
// account's synchronisation starts from sequence 0) and the local copy of the current
// environment. The legacy database's cleaned flag is the browser's and survives sign-out.

import { registerLocalEnvironmentReader } from "../core/currentEnvironment/environmentServices";
import { registerKeptAtSignOut, registerSignOutCleanup } from "../core/session/signOutCleanup";
import { clearOfflineStore } from "./clearOfflineStore";
import { LEGACY_CLEANED_FLAG } from "./legacyDatabase";
import { readEnvironmentFromLocal } from "./localReaders";
import { clearPersistedQueryCache } from "./queryCachePersistence";
import { resetServerSeqClock } from "./serverSeqClock";

export function registerOffline(): void {
  registerSignOutCleanup(clearPersistedQueryCache);
  registerSignOutCleanup(clearOfflineStore);
  registerSignOutCleanup(resetServerSeqClock);
  registerKeptAtSignOut(LEGACY_CLEANED_FLAG);
  registerLocalEnvironmentReader(readEnvironmentFromLocal);
}
