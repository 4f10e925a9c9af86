import { QueryClient } from "@tanstack/react-query";
import { persistQueryClientRestore, persistQueryClientSave } from "@tanstack/react-query-persist-client";
import { afterEach, describe, expect, it, vi } from "vitest";
import { offlineDb } from "./offlineDb";
import { QUERY_CACHE_KEY, QUERY_CACHE_MAX_AGE_MS, isPersistedQuery, queryCachePersistOptions } from "./queryCachePersistence";

const { persister } = queryCachePersistOptions;

afterEach(async () => {
  await offlineDb.queryCache.clear();
});

type PersistCandidate = Parameters<typeof isPersistedQuery>[0];
const withStatus = (queryKey: unknown[], status: "success" | "error") => ({ queryKey, state: { status } }) as unknown as PersistCandidate;

describe("what is persisted", () => {
  it.each([
    [["environments", 3], true],
    [["enterprises", 1], true],
    [["role", "3"], true],
    [["chats", 3], false],
    [["chat-messages", 12], false],
    [["cardDataV2", "a1"], false],
    [["environment-board", 9, { view: 2 }], false],
    [["pipeline-cards-by-column", 9, 4], false],
    [["inbox", { status: "Notifications" }], false],
    [["note-discussions", 5], false],
    [["admin", "dashboard", "signups", { from: "2026-03-04", to: "2026-03-10" }], false],
    [["admin", "dashboard", "subscriptions-by-plan"], false],
  ])("%j: %s", (queryKey, persisted) => {
    expect(isPersistedQuery(withStatus(queryKey, "success"))).toBe(persisted);
  });

  it("leaves out queries that did not succeed", () => {
    expect(isPersistedQuery(withStatus(["environments", 3], "error"))).toBe(false);
  });
});

function clientWith(entries: [unknown[], unknown][]): QueryClient {
  const client = new QueryClient();
  for (const [key, data] of entries) client.setQueryData(key, data);
  return client;
}

async function save(client: QueryClient) {
  await persistQueryClientSave({ queryClient: client, ...queryCachePersistOptions });
}

describe("the persister", () => {
  it("writes the latest cache once per second under one key, and a reload restores it", async () => {
    const put = vi.spyOn(offlineDb.queryCache, "put");
    await save(clientWith([[["environments", 3], ["first"]]]));
    await save(clientWith([[["environments", 3], ["Vendas"]], [["chats", 3], { data: [] }]]));
    await vi.waitFor(() => expect(put).toHaveBeenCalledTimes(1), { timeout: 9_000 });
    expect((await offlineDb.queryCache.toArray()).map((row) => row.key)).toEqual([QUERY_CACHE_KEY]);

    const restored = new QueryClient();
    await persistQueryClientRestore({ queryClient: restored, ...queryCachePersistOptions });
    expect(restored.getQueryData(["environments", 3])).toEqual(["Vendas"]);
    expect(restored.getQueryData(["chats", 3])).toBeUndefined();
  });

  it.each([
    ["of another buster", { buster: "v1" }],
    ["older than a day", { timestamp: Date.now() - QUERY_CACHE_MAX_AGE_MS - 1 }],
  ])("discards a stored cache %s", async (_case, stale) => {
    await offlineDb.queryCache.put({
      key: QUERY_CACHE_KEY,
      value: { buster: "v2", timestamp: Date.now(), clientState: { queries: [], mutations: [] }, ...stale },
    });
    const restored = new QueryClient();
    await persistQueryClientRestore({ queryClient: restored, ...queryCachePersistOptions });
    expect(restored.getQueryCache().getAll()).toEqual([]);
    expect(await offlineDb.queryCache.get(QUERY_CACHE_KEY)).toBeUndefined();
  });

  it("swallows storage errors", async () => {
    vi.spyOn(offlineDb.queryCache, "get").mockRejectedValue(new DOMException("refused", "UnknownError"));
    vi.spyOn(offlineDb.queryCache, "delete").mockRejectedValue(new DOMException("refused", "UnknownError"));
    await expect(persister.restoreClient()).resolves.toBeUndefined();
    await expect(persister.removeClient()).resolves.toBeUndefined();
  });
});
