// The background upload queue of the page: card attachments of 20 MiB and more are sent
// here one at a time, kept in "oxel-uploads" so that they go on after a reload, and
// forgotten when the account signs out.

import { createContext, useContext, useEffect, useMemo, useRef, useState, useSyncExternalStore, type ReactNode } from "react";
import { uploadCardAttachment } from "../cards/cardAttachmentUpload";
import { queryClient } from "../core/query/queryClient";
import { useAuth } from "../core/session/AuthProvider";
import { addToDebugHandle } from "./debugHandle";
import { abortMultipartUpload, sessionRef } from "./uploads/uploadFile";
import { UploadQueue, type UploadQueueDeps } from "./uploads/uploadQueue";
import { loadUploadTasks, patchUploadTask, removeUploadTask, storeUploadTask } from "./uploads/uploadRecords";
import { requestPersistentStorage } from "./uploads/storageRule";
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
  upload: (task, file, hooks) => uploadCardAttachment(task.target.cardUuid, file, hooks),
  refreshTarget: ({ cardUuid }) => queryClient.invalidateQueries({ queryKey: ["cardAttachments", cardUuid] }),
  abortSession: (session) => abortMultipartUpload(sessionRef(session)),
  records: { storeUploadTask, patchUploadTask, removeUploadTask, loadUploadTasks: () => loadUploadTasks() },
};

/** Restores the signed-in account's tasks, and forgets every task when the account goes or changes. */
function useAccountTasks(queue: UploadQueue): void {
  const { user } = useAuth();
  const userId = user?.id ?? null;
  const previous = useRef<typeof userId>(null);
  useEffect(() => {
    if (previous.current === userId) return;
    if (previous.current !== null) queue.reset();
    previous.current = userId;
    if (userId !== null) void queue.restore();
  }, [queue, userId]);
}

export function UploadQueueProvider({ children }: { children: ReactNode }) {
  const [queue] = useState(() => new UploadQueue(pageDeps));
  const tasks = useSyncExternalStore(queue.subscribe, queue.getSnapshot);
  useAccountTasks(queue);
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
