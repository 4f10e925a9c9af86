// The background upload queue of the page: card attachments of 20 MiB and more are sent
// here one at a time, kept in "oxel-uploads" so that they go on after a reload, and
// forgotten when the account signs out.

import { createContext, useContext, useEffect, useMemo, useSyncExternalStore, type ReactNode } from "react";
import { useAuth } from "../core/session/AuthProvider";
import { addToDebugHandle } from "./debugHandle";
import { abortMultipartUpload, sessionRef } from "./uploads/uploadFile";
import { UploadQueue, type UploadQueueDeps } from "./uploads/uploadQueue";
import { loadUploadTasks, patchUploadTask, removeUploadTask, storeUploadTask } from "./uploads/uploadRecords";
import { requestPersistentStorage } from "./uploads/storageRule";
import { uploadSenderFor } from "./uploads/uploadSenders";
import { isFinishedUpload, type UploadTarget, type UploadTask } from "./uploads/uploadTask";

export interface UploadQueueState {
  /** Oldest first. */
  tasks: readonly UploadTask[];
  /** Neither done nor canceled. */
  activeTasks: readonly UploadTask[];
  enqueue(file: File, target: UploadTarget): string;
  cancel(id: string): void;
  pause(id: string): void;
  resume(id: string): void;
  retry(id: string): void;
  dismiss(id: string): void;
  clearFinished(): void;
}

const UploadQueueContext = createContext<UploadQueueState | null>(null);

const pageDeps: UploadQueueDeps = {
  upload: (task, file, hooks) => uploadSenderFor(task.target).upload(task.target, file, hooks),
  refreshTarget: (target) => uploadSenderFor(target).refresh(target),
  abortSession: (session) => abortMultipartUpload(sessionRef(session)),
  records: { storeUploadTask, patchUploadTask, removeUploadTask, loadUploadTasks: () => loadUploadTasks() },
};

let pageQueue: UploadQueue | null = null;

/**
 * The page's one queue. It outlives the provider: whatever unmounts the tree for a moment
 * (a splash while the language loads) must not leave a second queue sending the same files.
 */
function pageUploadQueue(): UploadQueue {
  pageQueue ??= new UploadQueue(pageDeps);
  return pageQueue;
}

export function UploadQueueProvider({ children }: { children: ReactNode }) {
  const queue = pageUploadQueue();
  const tasks = useSyncExternalStore(queue.subscribe, queue.getSnapshot);
  const account = useAuth().user?.id ?? null;
  useEffect(() => queue.setAccount(account), [queue, account]);
  useEffect(() => {
    void requestPersistentStorage();
    addToDebugHandle("uploads", { enqueue: queue.enqueue, tasks: queue.getSnapshot });
  }, [queue]);

  const value = useMemo<UploadQueueState>(
    () => ({
      tasks,
      activeTasks: tasks.filter((task) => !isFinishedUpload(task)),
      enqueue: queue.enqueue,
      cancel: queue.cancel,
      pause: queue.pause,
      resume: queue.resume,
      retry: queue.retry,
      dismiss: queue.dismiss,
      clearFinished: queue.clearFinished,
    }),
    [queue, tasks],
  );
  return <UploadQueueContext.Provider value={value}>{children}</UploadQueueContext.Provider>;
}

export function useUploadQueue(): UploadQueueState {
  const state = useContext(UploadQueueContext);
  if (!state) throw new Error("useUploadQueue precisa estar dentro de UploadQueueProvider");
  return state;
}
