// A file of the upload queue, its statuses and what the views read of it.

import { partCount, type MultipartSession } from "./partPlan";

export type UploadStatus = "queued" | "uploading" | "finalizing" | "pausing" | "paused" | "interrupted" | "error" | "canceled" | "done";

/** The target kind of a card attachment, as the queue stores it. */
export const CARD_ATTACHMENT_UPLOAD = "card-annex";

export interface UploadTarget {
  kind: typeof CARD_ATTACHMENT_UPLOAD;
  cardUuid: string;
}

export interface UploadTask {
  id: string;
  fileName: string;
  size: number;
  mimeType: string;
  /** Percent sent, 0 to 100. */
  progress: number;
  status: UploadStatus;
  createdAt: number;
  target: UploadTarget;
  /** The file's bytes are stored locally, so the upload can go on after a reload. */
  resumable: boolean;
  error?: string;
  multipart?: MultipartSession;
  /** The multipart session was dropped and the upload started over. */
  restarted?: boolean;
}

export const UPLOAD_STATUS_LABELS: Readonly<Record<UploadStatus, string>> = {
  queued: "Na fila",
  uploading: "Enviando",
  finalizing: "Finalizando",
  pausing: "Pausando",
  paused: "Pausado",
  interrupted: "Interrompido",
  error: "Falhou",
  canceled: "Cancelado",
  done: "Concluído",
};

export const isFinishedUpload = (task: UploadTask): boolean => task.status === "done" || task.status === "canceled";

/** The stored parts as a share of the file, in percent; 0 without a session. */
export function uploadedPercent(task: UploadTask): number {
  const session = task.multipart;
  if (!session || task.size <= 0) return 0;
  const parts = Math.min(session.parts.length, partCount(session.fileSizeBytes, session.partSizeBytes));
  return Math.min(100, Math.round(((parts * session.partSizeBytes) / task.size) * 100));
}

export const canResumeFromParts = (task: UploadTask): boolean => task.multipart?.completable === true;
