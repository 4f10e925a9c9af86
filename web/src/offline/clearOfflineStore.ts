// Sign-out empties the offline store, so that nothing of one account is shown to, or
// sent on behalf of, the next account on the device.

import { offlineDb } from "./offlineDb";
import { forgetUnsavedActions } from "./queue/actionStore";
import { forgetLocalUndos } from "./queue/changeUndo";
import { reportStoreFailure } from "./storeFailures";

export const UPLOAD_DB_NAME = "oxel-uploads";

/** Deletes every record of an existing database; a database that does not exist is not created. */
function clearDatabaseRecords(name: string): Promise<void> {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(name);
    request.onupgradeneeded = () => request.transaction?.abort();
    request.onerror = (event) => {
      event.preventDefault();
      if (request.error?.name === "AbortError") resolve();
      else reject(request.error ?? new Error(`cannot open ${name}`));
    };
    request.onsuccess = () => {
      const db = request.result;
      const stores = [...db.objectStoreNames];
      if (stores.length === 0) {
        db.close();
        resolve();
        return;
      }
      const transaction = db.transaction(stores, "readwrite");
      for (const store of stores) transaction.objectStore(store).clear();
      transaction.oncomplete = () => {
        db.close();
        resolve();
      };
      transaction.onerror = transaction.onabort = () => {
        db.close();
        reject(transaction.error ?? new Error(`cannot clear ${name}`));
      };
    };
  });
}

export async function clearOfflineStore(): Promise<void> {
  forgetUnsavedActions();
  forgetLocalUndos();
  try {
    await offlineDb.transaction("rw", offlineDb.tables, () => Promise.all(offlineDb.tables.map((table) => table.clear())));
  } catch (error) {
    reportStoreFailure("clearOfflineStore", error);
  }
  try {
    await clearDatabaseRecords(UPLOAD_DB_NAME);
  } catch (error) {
    reportStoreFailure("clearOfflineStore:uploads", error);
  }
}
