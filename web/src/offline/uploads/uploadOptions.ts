import type { MultipartSession } from "./partPlan";
import type { UploadFolder } from "./uploadTransport";

export interface UploadProgress {
  loaded: number;
  total: number;
}

export interface UploadOptions {
  file: File;
  folder: UploadFolder;
  onUploadProgress?: (progress: UploadProgress) => void;
  /** Cancels. */
  signal?: AbortSignal;
  /** A multipart session of an earlier attempt at this file. */
  session?: MultipartSession;
  /** Gets the session whenever it changes, and nothing when it is dropped. */
  onSession?: (session: MultipartSession | undefined) => void;
  /** Pauses: the parts in flight finish, then the upload ends as paused. */
  pauseSignal?: AbortSignal;
}
