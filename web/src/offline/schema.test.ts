import { Dexie } from "dexie";
import { afterEach, describe, expect, it } from "vitest";
import { OfflineDatabase } from "./offlineDb";
import { SCHEMA_VERSION, storesOfVersion } from "./schema";

const opened: Dexie[] = [];

/** The stores as the browser holds them (primary key, then the indexes in any order), read back without a declared schema. */
async function storedSchema(name: string): Promise<Record<string, string[]>> {
  const db = new Dexie(name);
  opened.push(db);
  await db.open();
  const schema = Object.fromEntries(db.tables.map((table) => [table.name, [table.schema.primKey.src, ...table.schema.indexes.map((index) => index.src).sort()]]));
  db.close();
  return schema;
}

afterEach(async () => {
  for (const db of opened.splice(0)) db.close();
  for (const name of await Dexie.getDatabaseNames()) await Dexie.delete(name);
});

describe("schema versions", () => {
  it("declare in each version the tables introduced up to it", () => {
    expect(Object.keys(storesOfVersion(1))).toEqual(["queryCache", "uploadTasks", "uploadBlobs", "environments", "pipelines", "cards", "cardPivots"]);
    expect(Object.keys(storesOfVersion(2))).toContain("cardDetails");
    expect(Object.keys(storesOfVersion(3))).toContain("pendingActions");
    expect(Object.keys(storesOfVersion(SCHEMA_VERSION))).toHaveLength(10);
  });

  it("create a fresh database at version 4 with the derived stores", async () => {
    const db = new OfflineDatabase("fresh");
    opened.push(db);
    await db.open();
    expect(db.verno).toBe(4);
    db.close();

    const expected: Record<string, string[]> = {
      queryCache: ["key"],
      uploadTasks: ["id", "status", "createdAt"],
      uploadBlobs: ["id"],
      environments: ["localId", "uuid", "enterprise_id", "serverId", "dirty", "deleted", "syncedAt"],
      pipelines: ["localId", "environment_id", "[environment_id+sort]", "serverId", "dirty", "deleted", "syncedAt"],
      cards: ["localId", "uuid", "parent_card_id", "serverId", "dirty", "deleted", "syncedAt"],
      syncState: ["key"],
      pendingActions: ["id", "chainKey", "status", "seq", "[chainKey+seq]", "[status+seq]"],
      cardDetails: ["localId", "uuid", "serverId", "dirty", "deleted", "syncedAt"],
      cardPivots: ["localId", "card_id", "pipeline_id", "environment_id", "[pipeline_id+sort_card]", "client_key", "serverId", "dirty", "deleted", "syncedAt"],
    };
    const sorted = Object.fromEntries(Object.entries(expected).map(([name, [key = "", ...indexes]]) => [name, [key, ...indexes.sort()]]));
    expect(await storedSchema("fresh")).toEqual(sorted);
  });

  it("upgrade a version-1 database step by step and keep its rows", async () => {
    const old = new OfflineDatabase("upgrade", 1);
    opened.push(old);
    const card = { id: 5, uuid: "c5", title: "kept", localId: "l5", serverId: 5, dirty: 1 as const, deleted: 0 as const, syncedAt: null, updatedAt: 1 };
    await old.cards.put(card);
    await old.queryCache.put({ key: "k", value: "cached" });
    old.close();

    const current = new OfflineDatabase("upgrade");
    opened.push(current);
    expect(await current.cards.toArray()).toEqual([card]);
    expect(await current.cards.where("dirty").equals(1).count()).toBe(1);
    expect(await current.queryCache.get("k")).toEqual({ key: "k", value: "cached" });
    await current.pendingActions.put({
      id: "a", entity: "cards", entityId: "5", type: "update", payload: {}, previousState: null,
      status: "pending", chainKey: "cards:5", seq: 1, createdAt: 1,
    });
    await current.cardDetails.put({ ...card, payload: {} });
    await current.syncState.put({ key: "cursor", value: 3 });
    expect(current.verno).toBe(4);
    current.close();

    expect(Object.keys(await storedSchema("upgrade"))).toHaveLength(10);
  });
});
