import { afterEach, describe, expect, it, vi } from "vitest";
import { removeLegacyDatabase } from "./legacyDatabase";

const FLAG = "oxel:legacy-idb-cleaned";

function openLegacy(): Promise<IDBDatabase> {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open("keyval-store");
    request.onupgradeneeded = () => request.result.createObjectStore("keyval");
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

async function legacyExists(): Promise<boolean> {
  return (await indexedDB.databases()).some((info) => info.name === "keyval-store");
}

afterEach(async () => {
  await new Promise((resolve) => {
    indexedDB.deleteDatabase("keyval-store").onsuccess = resolve;
  });
});

describe("removeLegacyDatabase", () => {
  it("deletes the legacy database and remembers it", async () => {
    (await openLegacy()).close();
    await removeLegacyDatabase();
    expect(await legacyExists()).toBe(false);
    expect(window.localStorage.getItem(FLAG)).toBe("1");
  });

  it("leaves the flag unset while another tab blocks the deletion, and tries again at the next start", async () => {
    const otherTab = await openLegacy();
    await removeLegacyDatabase();
    expect(window.localStorage.getItem(FLAG)).toBeNull();

    otherTab.close();
    await removeLegacyDatabase();
    expect(window.localStorage.getItem(FLAG)).toBe("1");
  });

  it("does nothing once the flag is set", async () => {
    window.localStorage.setItem(FLAG, "1");
    const deleteDatabase = vi.spyOn(indexedDB, "deleteDatabase");
    await removeLegacyDatabase();
    expect(deleteDatabase).not.toHaveBeenCalled();
  });
});
