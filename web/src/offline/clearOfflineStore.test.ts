import { describe, expect, it } from "vitest";
import { clearOfflineStore, UPLOAD_DB_NAME } from "./clearOfflineStore";
import { offlineDb } from "./offlineDb";
import { enqueueAction, listAllActions } from "./queue/actionStore";
import { fromServerRow } from "./rowStamps";

function openUploads(withStore: boolean): Promise<IDBDatabase> {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(UPLOAD_DB_NAME);
    request.onupgradeneeded = () => {
      if (withStore) request.result.createObjectStore("uploads", { keyPath: "id" });
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

function put(db: IDBDatabase, record: object): Promise<void> {
  return new Promise((resolve) => {
    const transaction = db.transaction("uploads", "readwrite");
    transaction.objectStore("uploads").put(record);
    transaction.oncomplete = () => resolve();
  });
}

function count(db: IDBDatabase): Promise<number> {
  return new Promise((resolve) => {
    const request = db.transaction("uploads").objectStore("uploads").count();
    request.onsuccess = () => resolve(request.result);
  });
}

const databaseNames = async () => (await indexedDB.databases()).map((info) => info.name);

describe("clearOfflineStore", () => {
  it("empties every table, the queue and the upload records", async () => {
    await offlineDb.cards.put(fromServerRow({ id: 1 }));
    await offlineDb.syncState.put({ key: "cursor", value: 9 });
    await enqueueAction({ entity: "cards", entityId: 1, type: "update", payload: { op: "update" } });
    const uploads = await openUploads(true);
    await put(uploads, { id: "u1" });

    await clearOfflineStore();

    for (const table of offlineDb.tables) expect(await table.count()).toBe(0);
    expect(await listAllActions()).toEqual([]);
    expect(await count(uploads)).toBe(0);
    uploads.close();
  });

  it("does not create the upload database when there is none", async () => {
    await new Promise((resolve) => {
      indexedDB.deleteDatabase(UPLOAD_DB_NAME).onsuccess = resolve;
    });
    await clearOfflineStore();
    expect(await databaseNames()).not.toContain(UPLOAD_DB_NAME);
  });
});
