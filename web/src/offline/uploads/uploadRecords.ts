// The upload queue's records in the database "oxel-uploads": one record per task in the
// store "tasks" (the task id as its key), {task, blob} with the file's bytes when they
// could be kept. Writes of one task apply in the order they were asked for, and once a
// task is removed no later write of it is stored, so a late write cannot bring a
// dismissed task back.

import { UPLOAD_DB_NAME } from "../clearOfflineStore";
import { KeyedWrites } from "../keyedWrites";
import { reportStoreFailure } from "../storeFailures";
import { canStoreBytes } from "./storageRule";
import { uploadedPercent, type UploadTask } from "./uploadTask";

const STORE = "tasks";
const PURGE_AGE_MS = 7 * 24 * 60 * 60 * 1000;
const MAYBE_FINISHED = "O envio pode ter sido concluído. Confira os anexos do card antes de reenviar.";

interface UploadRecord {
  task: UploadTask;
  blob?: Blob;
}

export interface RestoredUpload {
  task: UploadTask;
  file?: File;
}

const writes = new KeyedWrites();
const removed = new Set<string>();
let opening: Promise<IDBDatabase> | null = null;

function openDatabase(): Promise<IDBDatabase> {
  opening ??= new Promise<IDBDatabase>((resolve, reject) => {
    const request = indexedDB.open(UPLOAD_DB_NAME, 1);
    request.onupgradeneeded = () => {
      if (!request.result.objectStoreNames.contains(STORE)) request.result.createObjectStore(STORE);
    };
    request.onsuccess = () => {
      const db = request.result;
      db.onversionchange = () => {
        db.close();
        opening = null;
      };
      resolve(db);
    };
    request.onerror = () => reject(request.error ?? new Error(`cannot open ${UPLOAD_DB_NAME}`));
  }).catch((error: unknown) => {
    opening = null;
    throw error;
  });
  return opening;
}

/** Runs the steps in one transaction of the store; answers what the last step's request gave once it commits. */
async function inStore<T>(mode: IDBTransactionMode, step: (store: IDBObjectStore) => IDBRequest<T> | undefined): Promise<T | undefined> {
  const db = await openDatabase();
  return new Promise<T | undefined>((resolve, reject) => {
    const transaction = db.transaction(STORE, mode);
    let result: T | undefined;
    const request = step(transaction.objectStore(STORE));
    if (request) request.onsuccess = () => (result = request.result);
    transaction.oncomplete = () => resolve(result);
    transaction.onerror = transaction.onabort = () => reject(transaction.error ?? new Error(`cannot write ${STORE}`));
  });
}

const putRecord = (record: UploadRecord) => inStore("readwrite", (store) => store.put(record, record.task.id));

/** Queues a write of the task's record, unless the task was removed. */
function writeRecord(id: string, write: () => Promise<void>): Promise<void> {
  if (removed.has(id)) return Promise.resolve();
  return writes.run([id], () => (removed.has(id) ? Promise.resolve() : write()));
}

/**
 * Stores the task with the file's bytes when the device has room for them, else without
 * them and not resumable; answers whether the bytes were stored.
 */
export function storeUploadTask(task: UploadTask, file?: File): Promise<boolean> {
  let stored = false;
  return writeRecord(task.id, async () => {
    const unresumable = { task: { ...task, resumable: false } };
    try {
      if (file && !(await canStoreBytes(file.size))) {
        await putRecord(unresumable);
        return;
      }
      await putRecord(file ? { task, blob: file } : { task });
      stored = true;
    } catch (error) {
      reportStoreFailure("storeUploadTask", error);
      if (file) await putRecord(unresumable).catch((again: unknown) => reportStoreFailure("storeUploadTask", again));
    }
  }).then(() => stored);
}

/** Overlays the patch on the stored task of that id, when there is one. */
export function patchUploadTask(id: string, patch: Partial<UploadTask>): Promise<void> {
  return writeRecord(id, async () => {
    try {
      await inStore("readwrite", (store) => {
        const reading = store.get(id) as IDBRequest<UploadRecord | undefined>;
        reading.onsuccess = () => {
          const record = reading.result;
          if (record) store.put({ ...record, task: { ...record.task, ...patch } }, id);
        };
        return undefined;
      });
    } catch (error) {
      reportStoreFailure("patchUploadTask", error);
    }
  });
}

/** Marks the task removed and deletes its record after the writes already asked for, which are dropped. */
export function removeUploadTask(id: string): Promise<void> {
  removed.add(id);
  return writes.run([id], async () => {
    try {
      await inStore("readwrite", (store) => store.delete(id));
    } catch (error) {
      reportStoreFailure("removeUploadTask", error);
    }
  });
}

/** How a stored task comes back after a reload. */
export function restoredTask({ task, blob }: UploadRecord): RestoredUpload {
  const restoredTask: UploadTask = {
    ...task,
    status: task.status === "paused" ? "paused" : "interrupted",
    resumable: blob !== undefined,
    error: task.status === "finalizing" ? MAYBE_FINISHED : task.error,
  };
  restoredTask.progress = uploadedPercent(restoredTask);
  const file = blob ? new File([blob], task.fileName, { type: task.mimeType }) : undefined;
  return file ? { task: restoredTask, file } : { task: restoredTask };
}

const isStale = (task: UploadTask, now: number) => now - task.createdAt > PURGE_AGE_MS || task.status === "canceled" || task.status === "done";

/** The tasks to restore, oldest first; old, canceled and finished records are deleted. */
export async function loadUploadTasks(now = Date.now()): Promise<RestoredUpload[]> {
  let records: UploadRecord[];
  try {
    records = ((await inStore("readonly", (store) => store.getAll() as IDBRequest<UploadRecord[]>)) ?? []).filter((record) => record?.task?.id);
  } catch (error) {
    reportStoreFailure("loadUploadTasks", error);
    return [];
  }
  const stale = records.filter((record) => isStale(record.task, now));
  await Promise.all(stale.map((record) => removeUploadTask(record.task.id)));
  return records
    .filter((record) => !isStale(record.task, now) && !removed.has(record.task.id))
    .sort((a, b) => a.task.createdAt - b.task.createdAt)
    .map(restoredTask);
}
