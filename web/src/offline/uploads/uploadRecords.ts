// The upload queue's records in the database "oxel-uploads": one record per task in the
// store "tasks" and, when they could be kept, the file's bytes in the store "bytes", both
// under the task id. The bytes are written once: a change of the task rewrites only its
// small record, never the file. Writes of one task apply in the order they were asked for,
// and once a task is removed no later write of it is stored, so a late write cannot bring
// a dismissed task back.

import { UPLOAD_DB_NAME } from "../clearOfflineStore";
import { KeyedWrites } from "../keyedWrites";
import { reportStoreFailure } from "../storeFailures";
import { canStoreBytes } from "./storageRule";
import { uploadedPercent, type UploadTask } from "./uploadTask";

const TASKS = "tasks";
const BYTES = "bytes";
const DB_VERSION = 2;
const PURGE_AGE_MS = 7 * 24 * 60 * 60 * 1000;
const MAYBE_FINISHED = "O envio pode ter sido concluído. Confira os anexos do card antes de reenviar.";

/** A stored task with its file's bytes, when they were kept. */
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
    const request = indexedDB.open(UPLOAD_DB_NAME, DB_VERSION);
    request.onupgradeneeded = () => {
      for (const store of [TASKS, BYTES]) if (!request.result.objectStoreNames.contains(store)) request.result.createObjectStore(store);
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

type Stores = Record<typeof TASKS | typeof BYTES, IDBObjectStore>;

/** Runs the steps in one transaction over both stores; answers what the steps left once it commits. */
async function inStores<T>(mode: IDBTransactionMode, steps: (stores: Stores, done: (result: T) => void) => void): Promise<T | undefined> {
  const db = await openDatabase();
  return new Promise<T | undefined>((resolve, reject) => {
    const transaction = db.transaction([TASKS, BYTES], mode);
    let result: T | undefined;
    steps({ tasks: transaction.objectStore(TASKS), bytes: transaction.objectStore(BYTES) }, (value) => (result = value));
    transaction.oncomplete = () => resolve(result);
    transaction.onerror = transaction.onabort = () => reject(transaction.error ?? new Error(`cannot write ${UPLOAD_DB_NAME}`));
  });
}

/** Stores the task, with the bytes when given, else without any. */
const putRecord = (task: UploadTask, blob?: Blob) =>
  inStores("readwrite", ({ tasks, bytes }) => {
    tasks.put({ task }, task.id);
    if (blob) bytes.put(blob, task.id);
    else bytes.delete(task.id);
  });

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
    const unresumable = { ...task, resumable: false };
    try {
      if (file && !(await canStoreBytes(file.size))) {
        await putRecord(unresumable);
        return;
      }
      await putRecord(task, file);
      stored = true;
    } catch (error) {
      reportStoreFailure("storeUploadTask", error);
      if (file) await putRecord(unresumable).catch((again: unknown) => reportStoreFailure("storeUploadTask", again));
    }
  }).then(() => stored);
}

/** Overlays the patch on the stored task of that id, when there is one; the bytes stay as they are. */
export function patchUploadTask(id: string, patch: Partial<UploadTask>): Promise<void> {
  return writeRecord(id, async () => {
    try {
      await inStores("readwrite", ({ tasks }) => {
        const reading = tasks.get(id) as IDBRequest<{ task: UploadTask } | undefined>;
        reading.onsuccess = () => {
          const record = reading.result;
          if (record) tasks.put({ task: { ...record.task, ...patch } }, id);
        };
      });
    } catch (error) {
      reportStoreFailure("patchUploadTask", error);
    }
  });
}

/** Marks the task removed and deletes its record and bytes after the writes already asked for, which are dropped. */
export function removeUploadTask(id: string): Promise<void> {
  removed.add(id);
  return writes.run([id], async () => {
    try {
      await inStores("readwrite", ({ tasks, bytes }) => {
        tasks.delete(id);
        bytes.delete(id);
      });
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

/** Every stored task with its bytes. */
function readRecords(): Promise<UploadRecord[] | undefined> {
  return inStores<UploadRecord[]>("readonly", ({ tasks, bytes }, done) => {
    const records = tasks.getAll() as IDBRequest<({ task?: UploadTask } | undefined)[]>;
    const ids = bytes.getAllKeys();
    const blobs = bytes.getAll() as IDBRequest<Blob[]>;
    blobs.onsuccess = () => {
      const blobOf = new Map(ids.result.map((id, index) => [id, blobs.result[index]]));
      const stored = records.result.flatMap((record) => (record?.task?.id ? [record.task] : []));
      done(stored.map((task) => {
        const blob = blobOf.get(task.id);
        return blob ? { task, blob } : { task };
      }));
    };
  });
}

/** The tasks to restore, oldest first; old, canceled and finished records are deleted. */
export async function loadUploadTasks(now = Date.now()): Promise<RestoredUpload[]> {
  let records: UploadRecord[];
  try {
    records = (await readRecords()) ?? [];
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
