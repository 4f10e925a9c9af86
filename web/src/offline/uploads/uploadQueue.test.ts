import fc from "fast-check";
import { describe, expect, it, vi } from "vitest";
import type { MultipartSession } from "./partPlan";
import { UploadError } from "./uploadError";
import { FILE_GONE, UploadQueue, type UploadHooks, type UploadRecordStore } from "./uploadQueue";
import { loadUploadTasks, patchUploadTask, removeUploadTask, storeUploadTask, type RestoredUpload } from "./uploadRecords";
import type { UploadTask } from "./uploadTask";

const TARGET = { kind: "card-annex", cardUuid: "card-1" } as const;
const SESSION: MultipartSession = { uploadId: "u-1", path: "annexes/u-1", partSizeBytes: 5, fileSizeBytes: 20, parts: [], serverSideParts: false, completable: true };

interface Call {
  task: UploadTask;
  hooks: UploadHooks;
  resolve: () => void;
  reject: (error: unknown) => void;
}

function setUp({ records = { storeUploadTask, patchUploadTask, removeUploadTask, loadUploadTasks: () => loadUploadTasks() } as UploadRecordStore, refresh = () => Promise.resolve() } = {}) {
  const calls: Call[] = [];
  const aborted: string[] = [];
  const stopped = () => new UploadError("Upload pausado.", { stage: "put", recoverable: true });
  const queue = new UploadQueue({
    upload: (task, _file, hooks) =>
      new Promise<void>((resolve, reject) => {
        hooks.signal.addEventListener("abort", () => reject(stopped()));
        hooks.pauseSignal.addEventListener("abort", () => reject(stopped()));
        calls.push({ task, hooks, resolve, reject });
      }),
    refreshTarget: vi.fn(refresh),
    abortSession: async (session) => {
      aborted.push(session.uploadId);
    },
    records,
  });
  const task = (id: string) => queue.getSnapshot().find((each) => each.id === id);
  const running = () => calls.at(-1);
  return { queue, calls, aborted, task, running };
}

const file = (name = "filme.mp4") => new File(["0123456789abcdefghij"], name, { type: "video/mp4" });
const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

async function storedIds(): Promise<string[]> {
  await settle();
  return (await loadUploadTasks()).map(({ task }) => task.id);
}

describe("upload queue", () => {
  it("never runs two tasks at once, and a dismissed or finished task never returns to the database", async () => {
    const operation = fc.oneof(
      fc.constant({ op: "enqueue" as const }),
      fc.constant({ op: "succeed" as const }),
      fc.constant({ op: "fail" as const }),
      fc.constant({ op: "clearFinished" as const }),
      fc.record({ op: fc.constantFrom("pause", "resume", "retry", "cancel", "dismiss"), index: fc.nat(5) }),
    );
    await fc.assert(
      fc.asyncProperty(fc.array(operation, { minLength: 1, maxLength: 25 }), async (operations) => {
        const { queue, calls } = setUp();
        const gone = new Set<string>();
        for (const step of operations) {
          const tasks = queue.getSnapshot();
          if (step.op === "enqueue") queue.enqueue(file(), TARGET);
          else if (step.op === "succeed") calls.at(-1)?.resolve();
          else if (step.op === "fail") calls.at(-1)?.reject(new UploadError("Falha no upload.", { stage: "put" }));
          else if (step.op === "clearFinished") queue.clearFinished();
          else if (tasks.length > 0) {
            const { id } = tasks[step.index % tasks.length];
            queue[step.op](id);
            if (step.op === "dismiss") gone.add(id);
          }
          await settle();
          const busy = queue.getSnapshot().filter((task) => ["uploading", "pausing", "finalizing"].includes(task.status));
          expect(busy.length).toBeLessThanOrEqual(1);
        }
        for (const task of queue.getSnapshot()) if (task.status === "done" || task.status === "canceled") gone.add(task.id);
        const stored = await storedIds();
        expect(stored.filter((id) => gone.has(id))).toEqual([]);
        queue.reset();
        await settle();
      }),
      { numRuns: 30 },
    );
  });

  it("follows the upload: session and progress, finalizing at 100 %, a dropped session restarting, then done and forgotten", async () => {
    const { queue, running, task } = setUp();
    const id = queue.enqueue(file(), TARGET);
    await settle();
    expect(task(id)?.status).toBe("uploading");
    running()?.hooks.onSession(SESSION);
    running()?.hooks.onUploadProgress({ loaded: 10, total: 20 });
    expect(task(id)).toMatchObject({ multipart: SESSION, progress: 50 });
    running()?.hooks.onSession(undefined);
    expect(task(id)).toMatchObject({ multipart: undefined, progress: 0, restarted: true });
    running()?.hooks.onUploadProgress({ loaded: 20, total: 20 });
    expect(task(id)?.status).toBe("finalizing");
    running()?.resolve();
    await settle();
    expect(task(id)?.status).toBe("done");
    expect(await storedIds()).not.toContain(id);
  });

  it("ends done when the attachment list cannot be refreshed, so the file is not sent twice", async () => {
    const { queue, running, task } = setUp({ refresh: () => Promise.reject(new Error("offline")) });
    const id = queue.enqueue(file(), TARGET);
    await settle();
    running()?.resolve();
    await settle();
    expect(task(id)?.status).toBe("done");
  });

  it("cancels a running task before dismissing it, aborting its session and leaving no record", async () => {
    const { queue, running, aborted, task } = setUp();
    const id = queue.enqueue(file(), TARGET);
    await settle();
    running()?.hooks.onSession(SESSION);
    queue.dismiss(id);
    expect(running()?.hooks.signal.aborted).toBe(true);
    await settle();
    expect(task(id)).toBeUndefined();
    expect(aborted).toContain("u-1");
    expect(await storedIds()).not.toContain(id);
  });

  it("pauses to paused and resumes with the session; a failed completion aborts and drops the session", async () => {
    const { queue, running, aborted, task, calls } = setUp();
    const id = queue.enqueue(file(), TARGET);
    await settle();
    running()?.hooks.onSession(SESSION);
    queue.pause(id);
    expect(task(id)?.status).toBe("pausing");
    await settle();
    expect(task(id)?.status).toBe("paused");
    queue.resume(id);
    await settle();
    expect(calls).toHaveLength(2);
    expect(running()?.hooks.session).toEqual(SESSION);
    running()?.reject(new UploadError("Partes não conferem", { stage: "complete", status: 400 }));
    await settle();
    expect(task(id)).toMatchObject({ status: "error", error: "Partes não conferem", multipart: undefined });
    expect(aborted).toEqual(["u-1"]);
  });

  it("forgets every task at sign-out: the running upload stops and nothing of it is written again", async () => {
    const { queue, running } = setUp();
    const ids = [queue.enqueue(file(), TARGET), queue.enqueue(file("b.mp4"), TARGET)];
    await settle();
    const first = running();
    queue.reset();
    expect(first?.hooks.signal.aborted).toBe(true);
    first?.hooks.onSession(SESSION);
    expect(queue.getSnapshot()).toEqual([]);
    expect((await storedIds()).filter((id) => ids.includes(id))).toEqual([]);
  });

  it("restores an account's tasks once, keeps them while the same account comes back, and forgets them for another", async () => {
    const loads = vi.fn(async (): Promise<RestoredUpload[]> => []);
    const { queue, running } = setUp({ records: { storeUploadTask: async () => true, patchUploadTask: async () => undefined, removeUploadTask: async () => undefined, loadUploadTasks: loads } });
    queue.setAccount(1);
    const id = queue.enqueue(file(), TARGET);
    await settle();
    queue.setAccount(1);
    expect(loads).toHaveBeenCalledTimes(1);
    expect(queue.getSnapshot().map((task) => task.id)).toEqual([id]);
    queue.setAccount(2);
    expect(running()?.hooks.signal.aborted).toBe(true);
    expect(queue.getSnapshot()).toEqual([]);
    expect(loads).toHaveBeenCalledTimes(2);
  });

  it("restores stored tasks first, queues those with their bytes and no error, and fails one whose file is gone; unkept bytes only make a task not resumable", async () => {
    const stored = (fields: Partial<UploadTask>, withFile: boolean): RestoredUpload => {
      const task: UploadTask = { id: `r-${fields.status}`, fileName: "a.mp4", size: 20, mimeType: "video/mp4", progress: 0, status: "interrupted", createdAt: 1, target: TARGET, resumable: withFile, ...fields };
      return withFile ? { task, file: file() } : { task };
    };
    const records: UploadRecordStore = {
      storeUploadTask: async () => false,
      patchUploadTask: async () => undefined,
      removeUploadTask: async () => undefined,
      loadUploadTasks: async () => [stored({ status: "paused" }, true), stored({ status: "interrupted" }, true), stored({ status: "error", error: "x" }, false)],
    };
    const { queue, task, calls } = setUp({ records });
    const listed = queue.enqueue(file(), TARGET);
    queue.pause(listed);
    await queue.restore();
    expect(queue.getSnapshot().map(({ id }) => id)).toEqual(["r-paused", "r-interrupted", "r-error", listed]);
    // a record that could not keep the bytes makes the task not resumable, and nothing more
    expect(task(listed)).toMatchObject({ resumable: false, status: "paused" });
    await settle();
    expect(task("r-paused")?.status).toBe("paused");
    expect(task("r-interrupted")?.status).toBe("uploading");
    expect(calls.map((call) => call.task.id)).toEqual([listed, "r-interrupted"]);
    queue.retry("r-error");
    calls[1].resolve();
    await settle();
    expect(task("r-error")).toMatchObject({ status: "error", error: FILE_GONE });
  });
});
