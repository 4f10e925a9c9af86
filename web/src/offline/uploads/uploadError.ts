// Upload failures as the caller sees them: the stage that failed, the HTTP status, and
// whether trying again may help.

import { isAxiosError, isCancel } from "axios";

export type UploadStage = "presign" | "put" | "confirm" | "create" | "sign" | "complete";
export type UploadErrorCode = "multipart_needs_etags";

export interface UploadErrorDetails {
  stage: UploadStage;
  status?: number;
  recoverable?: boolean;
  cause?: unknown;
  code?: UploadErrorCode;
}

export class UploadError extends Error {
  readonly stage: UploadStage;
  readonly status: number | undefined;
  readonly recoverable: boolean;
  readonly code: UploadErrorCode | undefined;

  constructor(message: string, { stage, status, recoverable = false, cause, code }: UploadErrorDetails) {
    super(message, { cause });
    this.name = "UploadError";
    this.stage = stage;
    this.status = status;
    this.recoverable = recoverable;
    this.code = code;
  }
}

export const UPLOAD_CANCELED = "Upload cancelado.";
export const UPLOAD_PAUSED = "Upload pausado.";
const UPLOAD_FAILED = "Falha no upload.";
const STORAGE_UNREACHABLE = "Não foi possível alcançar o storage. Verifique sua conexão.";

/** The statuses that say the server has no such route. */
export const isMissingRoute = (status: number | undefined): boolean => status === 404 || status === 405 || status === 501;

export const isCanceled = (error: unknown): boolean =>
  isCancel(error) || (error instanceof DOMException && error.name === "AbortError");

function answerMessage(error: unknown): string | undefined {
  if (!isAxiosError(error)) return undefined;
  const message = (error.response?.data as { message?: unknown } | undefined)?.message;
  return typeof message === "string" && message !== "" ? message : undefined;
}

/** A failed API request of the given stage; only signing is worth trying again. */
export function apiUploadError(error: unknown, stage: UploadStage): UploadError {
  if (error instanceof UploadError) return error;
  if (isCanceled(error)) return new UploadError(UPLOAD_CANCELED, { stage, recoverable: true, cause: error });
  const status = isAxiosError(error) ? error.response?.status : undefined;
  const message = answerMessage(error) ?? (error instanceof Error && error.message ? error.message : UPLOAD_FAILED);
  return new UploadError(message, { stage, status, recoverable: stage === "sign", cause: error });
}

/** A failed storage PUT of the whole file or of one part. A cancel is left to the caller. */
export function storageUploadError(error: unknown, target: "file" | "part"): UploadError {
  const status = isAxiosError(error) ? error.response?.status : undefined;
  if (status === undefined) return new UploadError(STORAGE_UNREACHABLE, { stage: "put", recoverable: true, cause: error });
  if (status === 403) {
    const message = target === "part" ? "A URL da parte expirou ou foi recusada pelo storage." : "A URL de upload expirou ou foi recusada pelo storage.";
    return new UploadError(message, { stage: "put", status, recoverable: true, cause: error });
  }
  const message = target === "part" ? `O storage recusou uma parte do upload (HTTP ${status}).` : `O storage recusou o upload (HTTP ${status}).`;
  return new UploadError(message, { stage: "put", status, cause: error });
}

export const failureMessage = (error: unknown): string => (error instanceof Error && error.message ? error.message : UPLOAD_FAILED);
