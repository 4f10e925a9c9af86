import { afterEach, describe, expect, it, vi } from "vitest";
import { MIB } from "./fileRules";
import { canStoreBytes } from "./storageRule";
import { loadUploadTasks, patchUploadTask, removeUploadTask, restoredTask, storeUploadTask } from "./uploadRecords";
import type { UploadTask } from "./uploadTask";

const GIB = 1024 * MIB;
const DAY = 24 * 60 * 60 * 1000;
const SESSION = { uploadId: "u", path: "p", partSizeBytes: 5 * MIB, fileSizeBytes: 20 * MIB, parts: [{ partNumber: 1, etag: '"a"' }], serverSideParts: false, completable: true };

let nextId = 1;
function taskOf(fields: Partial<UploadTask> = {}): UploadTask {
  return {
    id: `task-${nextId++}`,
    fileName: "filme.mp4",
    size: 20 * MIB,
    mimeType: "video/mp4",
    progress: 0,
    status: "queued",
    createdAt: Date.now(),
    target: { kind: "card-annex", cardUuid: "card-1" },
    resumable: true,
    ...fields,
  };
}

function estimating(estimate: StorageEstimate | Error | undefined) {
  const storage = estimate === undefined ? undefined : { estimate: () => (estimate instanceof Error ? Promise.reject(estimate) : Promise.resolve(estimate)) };
  Object.defineProperty(navigator, "storage", { value: storage, configurable: true });
}

afterEach(async () => {
  Reflect.deleteProperty(navigator, "storage");
  for (const { task } of await loadUploadTasks()) await removeUploadTask(task.id);
});

describe("storage rule", () => {
  it.each([
    ["2 GiB quota, 1.5 GiB used", { quota: 2 * GIB, usage: 1.5 * GIB }, 250 * MIB, false],
    ["2 GiB quota, 1.5 GiB used", { quota: 2 * GIB, usage: 1.5 * GIB }, 206 * MIB, true],
    ["no room past the reserve", { quota: 200 * MIB, usage: 100 * MIB }, 1, false],
    ["no estimate", undefined, 300 * MIB, true],
    ["no estimate", undefined, 301 * MIB, false],
    ["no quota", { usage: 5 }, 300 * MIB, true],
    ["a failing estimate", new Error("denied"), 301 * MIB, false],
  ])("with %s (%j): %i bytes stored %s", async (_, estimate, size, stored) => {
    estimating(estimate);
    await expect(canStoreBytes(size)).resolves.toBe(stored);
  });
});

describe("upload records", () => {
  it.each([
    ["paused", {}, { status: "paused", resumable: true, error: undefined }],
    ["uploading", {}, { status: "interrupted", resumable: true, error: undefined }],
    ["pausing", {}, { status: "interrupted" }],
    ["error", { error: "Falha no upload." }, { status: "interrupted", error: "Falha no upload." }],
    ["finalizing", {}, { status: "interrupted", error: "O envio pode ter sido concluído. Confira os anexos do card antes de reenviar." }],
  ] as const)("restores a %s task", (status, fields, expected) => {
    const { task, file } = restoredTask({ task: taskOf({ status, multipart: SESSION, ...fields }), blob: new Blob(["x"]) });
    expect(task).toMatchObject({ ...expected, progress: 25 });
    expect(file).toMatchObject({ name: "filme.mp4", type: "video/mp4" });
    const withoutBytes = restoredTask({ task: taskOf({ status }) });
    expect(withoutBytes.task.resumable).toBe(false);
    expect(withoutBytes.file).toBeUndefined();
  });

  it("keeps the bytes the device has room for, and stores the task alone otherwise", async () => {
    estimating(undefined);
    const small = taskOf();
    const large = taskOf({ size: 301 * MIB });
    const file = new File(["bytes"], "filme.mp4", { type: "video/mp4" });
    await expect(storeUploadTask(small, file)).resolves.toBe(true);
    await expect(storeUploadTask(large, Object.defineProperty(new File([], "big.mp4"), "size", { value: 301 * MIB }))).resolves.toBe(false);
    const restored = await loadUploadTasks();
    expect(restored.map(({ task }) => [task.id, task.resumable])).toEqual([
      [small.id, true],
      [large.id, false],
    ]);
  });

  it("writes a file's bytes once: a change of its task rewrites the task alone, and the bytes come back at restore", async () => {
    estimating(undefined);
    const task = taskOf();
    const puts = vi.spyOn(IDBObjectStore.prototype, "put");
    await storeUploadTask(task, new File(["bytes"], "filme.mp4", { type: "video/mp4" }));
    for (const status of ["uploading", "pausing", "paused"] as const) await patchUploadTask(task.id, { status, multipart: SESSION });
    const carriesBytes = (value: unknown) => value instanceof Blob || (typeof value === "object" && value !== null && "blob" in value);
    const blobPuts = puts.mock.calls.filter(([value]) => carriesBytes(value));
    puts.mockRestore();
    expect(blobPuts).toHaveLength(1);
    const [restored] = await loadUploadTasks();
    expect(restored.task).toMatchObject({ id: task.id, status: "paused", resumable: true });
    expect(restored.file).toMatchObject({ name: "filme.mp4", type: "video/mp4" });
  });

  it("applies patches in order, leaves no record of a task removed while a write was pending, and never writes it again", async () => {
    const task = taskOf();
    void storeUploadTask(task);
    void patchUploadTask(task.id, { status: "uploading" });
    const removal = removeUploadTask(task.id);
    void patchUploadTask(task.id, { status: "error" });
    void storeUploadTask(task);
    await removal;
    const kept = taskOf();
    await storeUploadTask(kept);
    await patchUploadTask(kept.id, { status: "uploading", multipart: SESSION });
    await patchUploadTask(kept.id, { status: "paused" });
    const restored = await loadUploadTasks();
    expect(restored.map(({ task: { id, status, multipart } }) => ({ id, status, multipart }))).toEqual([{ id: kept.id, status: "paused", multipart: SESSION }]);
  });

  it("purges tasks older than seven days and finished ones at the next start", async () => {
    const now = Date.now();
    const tasks = [taskOf({ createdAt: now - 8 * DAY }), taskOf({ status: "done" }), taskOf({ status: "canceled" }), taskOf({ createdAt: now - 6 * DAY, status: "paused" })];
    for (const task of tasks) await storeUploadTask(task);
    expect((await loadUploadTasks(now)).map(({ task }) => task.id)).toEqual([tasks[3].id]);
    expect((await loadUploadTasks(now)).map(({ task }) => task.id)).toEqual([tasks[3].id]);
  });
});
