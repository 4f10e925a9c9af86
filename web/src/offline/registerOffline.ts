// What the offline store adds to the shared flows: its sign-out cleanups (the next
// account's synchronisation starts from sequence 0), the local copy
// of the current environment, the queued sending of its field visibility, and the
// board query index on the page's query client and the live card events of the
// environment channel.

import { registerFieldVisibilitySender, registerLocalEnvironmentReader } from "../core/currentEnvironment/environmentServices";
import { queryClient } from "../core/query/queryClient";
import { registerChannelHandlers } from "../core/realtime/channelRegistry";
import { registerSignOutCleanup } from "../core/session/signOutCleanup";
import { installBoardQueryIndex } from "./boardQueryIndex";
import { cardEventHandlers } from "./cardEventHandlers";
import { clearOfflineStore } from "./clearOfflineStore";
import { setFieldVisibilityViaQueue } from "./environmentSettingsActions";
import { readEnvironmentFromLocal } from "./localReaders";
import { clearPersistedQueryCache } from "./queryCachePersistence";
import { resetServerSeqClock } from "./serverSeqClock";

export function registerOffline(): void {
  installBoardQueryIndex(queryClient);
  registerSignOutCleanup(clearPersistedQueryCache);
  registerSignOutCleanup(clearOfflineStore);
  registerSignOutCleanup(resetServerSeqClock);
  registerLocalEnvironmentReader(readEnvironmentFromLocal);
  registerFieldVisibilitySender(setFieldVisibilityViaQueue);
  registerChannelHandlers("environment", cardEventHandlers);
}
