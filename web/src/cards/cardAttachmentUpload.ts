// A card attachment of any size: up to 50 MiB as the card's own form upload, larger files
// put in object storage first and then named to the card.

import {
  apiUploadError,
  assertUploadable,
  isCanceled,
  isLargeUpload,
  UPLOAD_CANCELED,
  UploadError,
  uploadFile,
  type UploadOptions,
} from "../offline/uploadTransfer";
import { attachStoredFile, postAttachment } from "./cardAttachmentsApi";

export type AttachmentUploadOptions = Pick<UploadOptions, "onUploadProgress" | "signal" | "session" | "onSession" | "pauseSignal">;

async function attachLarge(cardUuid: string, file: File, options: AttachmentUploadOptions): Promise<unknown> {
  const stored = await uploadFile({ ...options, file, folder: "annexes" });
  try {
    return await attachStoredFile(cardUuid, { path: stored.path, name: file.name });
  } catch (error) {
    throw apiUploadError(error, "confirm");
  }
}

async function attachByForm(cardUuid: string, file: File, { onUploadProgress, signal }: AttachmentUploadOptions): Promise<unknown> {
  try {
    return await postAttachment(cardUuid, file, {
      signal,
      onProgress: (event) => onUploadProgress?.({ loaded: event.loaded, total: event.total ?? file.size }),
    });
  } catch (error) {
    if (isCanceled(error)) throw new UploadError(UPLOAD_CANCELED, { stage: "put", recoverable: true, cause: error });
    throw apiUploadError(error, "put");
  }
}

/** Answers the attachment the server made; failures are UploadErrors. */
export async function uploadCardAttachment(cardUuid: string, file: File, options: AttachmentUploadOptions = {}): Promise<unknown> {
  assertUploadable(file);
  return isLargeUpload(file) ? attachLarge(cardUuid, file, options) : attachByForm(cardUuid, file, options);
}
