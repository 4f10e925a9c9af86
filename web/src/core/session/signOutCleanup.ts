// What sign-out leaves behind: nothing. Both browser storages, the query cache, its
// persisted copy, the offline store with its upload records and the remembered
// task-details tabs are emptied, and the billing channels released, so that nothing of
// the signed-out account is shown to, or sent on behalf of, the next account on the device.

import { clearRememberedTabs } from "../../cards/rememberedTabs";
import { clearOfflineStore } from "../../offline/clearOfflineStore";
import { clearPersistedQueryCache } from "../../offline/queryCachePersistence";
import { queryClient } from "../query/queryClient";
import { releaseRealtimeAtSignOut } from "../realtime/signOutRelease";
import { clearStore } from "../storage";

/** Clears everything at once; the returned promise settles when the local database is empty too. */
export function clearSignedOutData(): Promise<void> {
  clearStore("localStorage");
  clearStore("sessionStorage");
  queryClient.clear();
  clearRememberedTabs();
  releaseRealtimeAtSignOut();
  return Promise.all([clearPersistedQueryCache(), clearOfflineStore()]).then(() => undefined);
}
