import { afterEach, describe, expect, it } from "vitest";
import { installDebugHandle } from "./debugHandle";
import { offlineDb } from "./offlineDb";
import { fromServerRow } from "./rowStamps";

afterEach(async () => {
  delete window.oxelDb;
  await offlineDb.cards.clear();
});

describe("debug handle", () => {
  it("is not exposed unless oxel:debug is 1", () => {
    window.localStorage.setItem("oxel:debug", "true");
    installDebugHandle();
    expect(window.oxelDb).toBeUndefined();
  });

  it("exposes the store when oxel:debug is 1", async () => {
    window.localStorage.setItem("oxel:debug", "1");
    await offlineDb.cards.bulkPut([1, 2, 3].map((id) => fromServerRow({ id })));
    installDebugHandle();

    const handle = window.oxelDb as { peek: (table: string, n?: number) => Promise<unknown>; stats: () => Promise<unknown> };
    expect(Object.keys(handle)).toEqual(expect.arrayContaining(["stats", "db", "peek", "queue", "queueRun", "previewMerge", "queueApi", "sync", "syncCursor", "clock"]));
    expect(await handle.peek("cards", 2)).toHaveLength(2);
    expect(await handle.peek("nothing")).toEqual({ erro: expect.any(String) });
    expect(await handle.stats()).toMatchObject({ cards: 3 });
  });
});
