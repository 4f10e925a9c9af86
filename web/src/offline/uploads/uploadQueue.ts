// The upload queue: one file at a time, each task's state in memory and in its record,
// pause, resume, retry, cancel and dismiss, and the tasks of a closed page restored.

import { newUuid } from "../../core/uuid";
import type { MultipartSession } from "./partPlan";
import { failureMessage, UploadError } from "./uploadError";
import type { UploadOptions } from "./uploadOptions";
import type { RestoredUpload } from "./uploadRecords";
import { uploadedPercent, type UploadTarget, type UploadTask } from "./uploadTask";

export const FILE_GONE = "O arquivo não está mais disponível. Selecione-o de novo.";

export type UploadHooks = Required<Pick<UploadOptions, "signal" | "pauseSignal" | "onSession" | "onUploadProgress">> &
  Pick<UploadOptions, "session">;

export interface UploadRecordStore {
  storeUploadTask(task: UploadTask, file?: File): Promise<boolean>;
  patchUploadTask(id: string, patch: Partial<UploadTask>): Promise<void>;
  removeUploadTask(id: string): Promise<void>;
  loadUploadTasks(): Promise<RestoredUpload[]>;
}

export interface UploadQueueDeps {
  /** Sends the file to its target. */
  upload(task: UploadTask, file: File, hooks: UploadHooks): Promise<unknown>;
  /** Refreshes what shows the target's files once one arrived. */
  refreshTarget(target: UploadTarget): Promise<void>;
  abortSession(session: MultipartSession): Promise<void>;
  records: UploadRecordStore;
}

interface RunningTask {
  id: string;
  cancel: AbortController;
  pause: AbortController;
  cancelRequested: boolean;
  pauseRequested: boolean;
}

const FINISHED_FOR_CLEARING = new Set(["done", "canceled", "error"]);

export class UploadQueue {
  private tasks: readonly UploadTask[] = [];
  private readonly files = new Map<string, File>();
  private readonly listeners = new Set<() => void>();
  private running: RunningTask | null = null;
  private pumping = false;
  private account: number | null = null;

  constructor(private readonly deps: UploadQueueDeps) {}

  readonly subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  readonly getSnapshot = (): readonly UploadTask[] => this.tasks;

  private setTasks(tasks: readonly UploadTask[]): void {
    this.tasks = tasks;
    this.listeners.forEach((listener) => listener());
  }

  private find(id: string): UploadTask | undefined {
    return this.tasks.find((task) => task.id === id);
  }

  /** Changes the task in memory; a change of status or session goes to its record too. */
  private update(id: string, patch: Partial<UploadTask>): void {
    const current = this.find(id);
    if (!current) return;
    this.setTasks(this.tasks.map((task) => (task.id === id ? { ...task, ...patch } : task)));
    if ("status" in patch || "multipart" in patch) {
      const stored: Partial<UploadTask> = {};
      if ("status" in patch) stored.status = patch.status;
      if ("multipart" in patch) stored.multipart = patch.multipart;
      if ("error" in patch) stored.error = patch.error;
      if ("restarted" in patch) stored.restarted = patch.restarted;
      void this.deps.records.patchUploadTask(id, stored);
    }
  }

  /** Drops the file and the record of a task that is over. */
  private forget(id: string): void {
    this.files.delete(id);
    void this.deps.records.removeUploadTask(id);
  }

  private abortSessionOf(task: UploadTask | undefined): void {
    if (task?.multipart) void this.deps.abortSession(task.multipart);
  }

  readonly enqueue = (file: File, target: UploadTarget): string => {
    const task: UploadTask = {
      id: newUuid(),
      fileName: file.name,
      size: file.size,
      mimeType: file.type,
      progress: 0,
      status: "queued",
      createdAt: Date.now(),
      target,
      resumable: true,
    };
    this.files.set(task.id, file);
    this.setTasks([...this.tasks, task]);
    void this.deps.records.storeUploadTask(task, file).then((stored) => {
      if (!stored && this.find(task.id)) this.setTasks(this.tasks.map((each) => (each.id === task.id ? { ...each, resumable: false } : each)));
    });
    this.pump();
    return task.id;
  };

  private pump(): void {
    if (this.pumping) return;
    this.pumping = true;
    void (async () => {
      try {
        for (let next = this.firstQueued(); next; next = this.firstQueued()) await this.run(next);
      } finally {
        this.pumping = false;
      }
    })();
  }

  private firstQueued(): UploadTask | undefined {
    return this.tasks.find((task) => task.status === "queued");
  }

  private async run(task: UploadTask): Promise<void> {
    const { id } = task;
    const file = this.files.get(id);
    if (!file) {
      this.update(id, { status: "error", error: FILE_GONE });
      return;
    }
    const running: RunningTask = { id, cancel: new AbortController(), pause: new AbortController(), cancelRequested: false, pauseRequested: false };
    this.running = running;
    const live = () => this.running === running;
    this.update(id, { status: "uploading", progress: uploadedPercent(task), error: undefined });
    try {
      await this.deps.upload(task, file, {
        signal: running.cancel.signal,
        pauseSignal: running.pause.signal,
        session: task.multipart,
        onSession: (session) => {
          if (!live()) return;
          this.update(id, session ? { multipart: session } : { multipart: undefined, progress: 0, restarted: true });
        },
        onUploadProgress: ({ loaded, total }) => {
          if (!live()) return;
          const progress = Math.min(100, Math.round(total > 0 ? (loaded / total) * 100 : 100));
          this.update(id, progress >= 100 && this.find(id)?.status === "uploading" ? { progress, status: "finalizing" } : { progress });
        },
      });
      if (!live()) return;
      this.update(id, { status: "finalizing", progress: 100 });
      // the file is attached: a failed refresh must not make it look failed and be sent twice
      await this.deps.refreshTarget(task.target).catch(() => undefined);
      if (!live()) return;
      this.update(id, { status: "done" });
      this.forget(id);
    } catch (error) {
      if (live()) this.settleFailure(running, error);
    } finally {
      if (live()) this.running = null;
    }
  }

  private settleFailure(running: RunningTask, error: unknown): void {
    const { id } = running;
    if (running.cancelRequested) {
      this.abortSessionOf(this.find(id));
      this.update(id, { status: "canceled" });
      this.forget(id);
    } else if (running.pauseRequested) {
      this.update(id, { status: "paused" });
    } else if (error instanceof UploadError && error.stage === "complete") {
      this.abortSessionOf(this.find(id));
      this.update(id, { status: "error", error: failureMessage(error), multipart: undefined });
    } else {
      this.update(id, { status: "error", error: failureMessage(error) });
    }
  }

  private runningTask(id: string): RunningTask | null {
    return this.running?.id === id ? this.running : null;
  }

  readonly cancel = (id: string): void => {
    const running = this.runningTask(id);
    if (running) {
      running.cancelRequested = true;
      running.cancel.abort();
      return;
    }
    const task = this.find(id);
    if (!task) return;
    this.abortSessionOf(task);
    this.update(id, { status: "canceled" });
    this.forget(id);
  };

  readonly pause = (id: string): void => {
    const running = this.runningTask(id);
    if (running) {
      running.pauseRequested = true;
      this.update(id, { status: "pausing" });
      running.pause.abort();
      return;
    }
    const task = this.find(id);
    if (task && task.status !== "done" && task.status !== "canceled") this.update(id, { status: "paused" });
  };

  readonly resume = (id: string): void => {
    if (this.runningTask(id) || !this.find(id)) return;
    this.update(id, { status: "queued", error: undefined });
    this.pump();
  };

  readonly retry = (id: string): void => {
    const task = this.find(id);
    if (this.runningTask(id) || !task) return;
    this.update(id, { status: "queued", progress: uploadedPercent(task), error: undefined });
    this.pump();
  };

  /** Removes the task; a running one is canceled first. */
  readonly dismiss = (id: string): void => {
    const running = this.runningTask(id);
    if (running) {
      running.cancelRequested = true;
      running.cancel.abort();
    }
    const task = this.find(id);
    this.abortSessionOf(task);
    if (task) this.setTasks(this.tasks.filter((each) => each.id !== id));
    this.forget(id);
  };

  /** Clears done, canceled and failed tasks from the list; a failed one's record stays and comes back after a reload. */
  readonly clearFinished = (): void => {
    const cleared = this.tasks.filter((task) => FINISHED_FOR_CLEARING.has(task.status));
    cleared.forEach((task) => this.files.delete(task.id));
    this.setTasks(this.tasks.filter((task) => !FINISHED_FOR_CLEARING.has(task.status)));
  };

  /**
   * Follows the signed-in account: a new account gets its stored tasks back, and every task
   * is forgotten when the account goes or changes. The same account again changes nothing.
   */
  setAccount(account: number | null): void {
    if (account === this.account) return;
    const previous = this.account;
    this.account = account;
    if (previous !== null) this.reset();
    if (account !== null) void this.restore();
  }

  /** Puts the stored tasks before the listed ones and queues those that can go on by themselves. */
  async restore(): Promise<void> {
    const restored = await this.deps.records.loadUploadTasks();
    const listed = new Set(this.tasks.map((task) => task.id));
    const fresh = restored.filter(({ task }) => !listed.has(task.id));
    for (const { task, file } of fresh) if (file) this.files.set(task.id, file);
    const tasks = fresh.map(({ task, file }) => (file && task.status !== "paused" && !task.error ? { ...task, status: "queued" as const } : task));
    this.setTasks([...tasks, ...this.tasks]);
    for (const task of tasks) void this.deps.records.patchUploadTask(task.id, { status: task.status, error: task.error });
    this.pump();
  }

  /** Forgets every task at sign-out: the running one is stopped and nothing of them is written again. */
  reset(): void {
    const running = this.running;
    this.running = null;
    if (running) {
      running.cancelRequested = true;
      running.cancel.abort();
    }
    for (const task of this.tasks) this.forget(task.id);
    this.files.clear();
    this.setTasks([]);
  }
}
