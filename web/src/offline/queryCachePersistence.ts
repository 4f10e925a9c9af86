// The query cache persisted in the local database (table queryCache, one row under
// "oxel-rq-cache"), so a reload starts from the last session's lists. Boards, cards,
// conversations and other fast-changing data are always fetched fresh; sign-out empties it.

import type { Query } from "@tanstack/react-query";
import type { PersistedClient, Persister } from "@tanstack/react-query-persist-client";
import { remembered } from "../kit/remembered";
import { offlineDb } from "./offlineDb";

export const QUERY_CACHE_KEY = "oxel-rq-cache";
export const QUERY_CACHE_MAX_AGE_MS = 86_400_000;
export const QUERY_CACHE_BUSTER = "v2";
export const QUERY_CACHE_WRITE_THROTTLE_MS = 1_000;

const FRESH_ONLY = [
  "chat",
  "message",
  "notification",
  "note",
  "carddata",
  "checklist",
  "subtask",
  "comment",
  "attachment",
  "pipeline-cards",
  "pipelines-cards",
  "environment-board",
  "environment-cards",
];

// Roots whose queries stay in memory: the admin console's are another session's data.
const MEMORY_ONLY_ROOTS = new Set<unknown>(["admin"]);

// The persister dehydrates the whole cache at every cache event: a query's key is read once.
const persistedKeys = new WeakMap<readonly unknown[], boolean>();

function isPersistedKey(queryKey: readonly unknown[]): boolean {
  const key = JSON.stringify(queryKey).toLowerCase();
  return !MEMORY_ONLY_ROOTS.has(queryKey[0]) && !FRESH_ONLY.some((part) => key.includes(part));
}

export function isPersistedQuery(query: Pick<Query, "queryKey" | "state">): boolean {
  return query.state.status === "success" && remembered(persistedKeys, query.queryKey, isPersistedKey);
}

/** Storage errors are swallowed: the cache is only a head start for the next load. */
export function createQueryCachePersister(): Persister {
  let latest: PersistedClient | null = null;
  let timer: ReturnType<typeof setTimeout> | null = null;

  const write = () => {
    timer = null;
    const value = latest;
    latest = null;
    offlineDb.queryCache.put({ key: QUERY_CACHE_KEY, value }).catch(() => undefined);
  };

  return {
    persistClient(client) {
      latest = client;
      timer ??= setTimeout(write, QUERY_CACHE_WRITE_THROTTLE_MS);
    },
    async restoreClient() {
      try {
        const row = await offlineDb.queryCache.get(QUERY_CACHE_KEY);
        return (row?.value as PersistedClient | null | undefined) ?? undefined;
      } catch {
        return undefined;
      }
    },
    async removeClient() {
      try {
        await offlineDb.queryCache.delete(QUERY_CACHE_KEY);
      } catch {
        // see above
      }
    },
  };
}

/** The persistence options of the page's query-client provider. */
export const queryCachePersistOptions = {
  persister: createQueryCachePersister(),
  maxAge: QUERY_CACHE_MAX_AGE_MS,
  buster: QUERY_CACHE_BUSTER,
  dehydrateOptions: { shouldDehydrateQuery: isPersistedQuery },
};

export async function clearPersistedQueryCache(): Promise<void> {
  try {
    await offlineDb.queryCache.clear();
  } catch {
    // see above
  }
}
