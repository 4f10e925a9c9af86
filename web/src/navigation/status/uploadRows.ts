// What the sidebar's uploads card shows of each active task of the upload queue: the order,
// the controls with their labels and titles, and the progress line.

import { canResumeFromParts, UPLOAD_STATUS_LABELS, type UploadStatus, type UploadTask } from "../../offline/uploadTasks";
import { formatBytes } from "../../offline/uploadTransfer";

export const VISIBLE_UPLOADS = 4;

const STATUS_RANK: Readonly<Record<UploadStatus, number>> = {
  uploading: 0,
  finalizing: 0,
  pausing: 0,
  paused: 1,
  error: 2,
  interrupted: 2,
  queued: 3,
  done: 4,
  canceled: 4,
};

/** Running first, then paused, failed and queued; the sort is stable, so oldest first within a rank. */
export const byStatusRank = (tasks: readonly UploadTask[]): UploadTask[] =>
  [...tasks].sort((a, b) => STATUS_RANK[a.status] - STATUS_RANK[b.status]);

export const moreUploadsText = (count: number): string => (count === 1 ? "+1 outro envio" : `+${count} outros envios`);

export type UploadAction = "retry" | "pause" | "resume" | "cancel" | "dismiss";

export interface UploadControl {
  action: UploadAction;
  label: string;
  title: string;
  disabled: boolean;
}

const isFailed = (status: UploadStatus) => status === "error" || status === "interrupted";

function retryControl(task: UploadTask): UploadControl | null {
  if (!isFailed(task.status) || !task.resumable) return null;
  const title = canResumeFromParts(task) ? "Continuar de onde parou" : "Enviar novamente (recomeça do início)";
  return { action: "retry", label: `Enviar ${task.fileName} novamente`, title, disabled: false };
}

function pauseControl(task: UploadTask): UploadControl | null {
  const { status, fileName } = task;
  const resumable = canResumeFromParts(task);
  if (status === "paused") {
    const title = resumable ? "Retomar de onde parou" : "Retomar (recomeça do início)";
    return { action: "resume", label: `Retomar envio de ${fileName}`, title, disabled: false };
  }
  if (status === "pausing") {
    return { action: "pause", label: `Pausar envio de ${fileName}`, title: "Terminando as partes em andamento…", disabled: true };
  }
  if ((status === "uploading" || status === "queued") && resumable) {
    return { action: "pause", label: `Pausar envio de ${fileName}`, title: "Pausar", disabled: false };
  }
  return null;
}

const CANCELABLE: ReadonlySet<UploadStatus> = new Set(["uploading", "queued", "paused"]);

function removeControl(task: UploadTask): UploadControl {
  const disabled = task.status === "finalizing";
  if (CANCELABLE.has(task.status)) return { action: "cancel", label: `Cancelar envio de ${task.fileName}`, title: "Cancelar", disabled };
  return { action: "dismiss", label: `Remover ${task.fileName} da lista`, title: "Remover da lista", disabled };
}

/** The row's buttons, in the order they are drawn. */
export function uploadControls(task: UploadTask): UploadControl[] {
  return [retryControl(task), pauseControl(task), removeControl(task)].filter((control): control is UploadControl => control !== null);
}

export interface UploadProgress {
  /** A bar at this percent; "running" for a bar without a known end; none without a bar. */
  bar: number | "running" | null;
  text: string;
  title?: string;
}

export function uploadProgress(task: UploadTask): UploadProgress {
  const { status } = task;
  const progress = Math.round(task.progress);
  if (status === "finalizing") return { bar: "running", text: "Finalizando…" };
  if (status === "pausing") return { bar: progress, text: "Pausando…" };
  if (status === "paused") return { bar: progress, text: `Pausado · ${progress}%` };
  if (status === "uploading") {
    return task.restarted
      ? { bar: progress, text: `Reenviando · ${progress}%`, title: "O envio recomeçou do início" }
      : { bar: progress, text: `${progress}%` };
  }
  return { bar: null, text: `${task.error || UPLOAD_STATUS_LABELS[status]} · ${formatBytes(task.size)}` };
}

export const showsAlertSign = (task: UploadTask): boolean => isFailed(task.status);
