// The query cache persisted in the local database (table queryCache). The persister
// that writes and restores it comes with the query-cache persistence; sign-out empties it.

import { offlineDb } from "./offlineDb";

export async function clearPersistedQueryCache(): Promise<void> {
  try {
    await offlineDb.queryCache.clear();
  } catch {
    // storage errors are swallowed: the cache is only a head start for the next load
  }
}
