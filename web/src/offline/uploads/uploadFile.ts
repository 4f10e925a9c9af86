// Uploads a file to object storage: in parts when the server offers multipart uploads,
// else, and for the rest of the page's life once multipart turned out unusable, in one
// presigned PUT.

import { uploadProblemMessage, validateUpload } from "./fileRules";
import { uploadMultipart } from "./multipartUpload";
import type { MultipartSession } from "./partPlan";
import { pageTransport } from "./pageTransport";
import { uploadSingle } from "./singleUpload";
import { isMissingRoute, UploadError } from "./uploadError";
import type { UploadOptions } from "./uploadOptions";
import type { MultipartRef, UploadedObject, UploadTransport } from "./uploadTransport";

const MULTIPART_MISSING_NOTE = "[upload] /uploads/multipart indisponível — usando o PUT pré-assinado (sem pausa/retomada).";
const MULTIPART_NEEDS_ETAGS_WARNING =
  "[upload] não foi possível concluir o upload em partes: sem ETag legível (CORS: ExposeHeaders) e sem suporte a ListParts no backend. Upload em partes desativado nesta sessão — usando o PUT pré-assinado.";

export interface Uploader {
  uploadFile(options: UploadOptions): Promise<UploadedObject>;
  /** POST /uploads/multipart/abort; its failures are ignored. */
  abortMultipartUpload(ref: MultipartRef): Promise<void>;
}

/** Refuses a blocked or oversized file before any request. */
export function assertUploadable(file: File, limit?: number): void {
  const problem = validateUpload(file, limit);
  if (problem) throw new UploadError(uploadProblemMessage(file.name, problem), { stage: "presign" });
}

export const sessionRef = (session: MultipartSession): MultipartRef => ({ upload_id: session.uploadId, path: session.path });

export function createUploader(transport: UploadTransport): Uploader {
  let multipartDisabled = false;
  const abortMultipartUpload = (ref: MultipartRef) => transport.abortMultipart(ref).catch(() => undefined);

  /** The multipart upload; answers null when the single PUT has to take over. */
  async function tryMultipart(options: UploadOptions): Promise<UploadedObject | null> {
    let current = options.session;
    const onSession = (session: MultipartSession | undefined) => {
      current = session;
      options.onSession?.(session);
    };
    try {
      return await uploadMultipart(transport, { ...options, onSession });
    } catch (error) {
      if (!(error instanceof UploadError)) throw error;
      if (error.stage === "create" && isMissingRoute(error.status)) {
        console.info(MULTIPART_MISSING_NOTE);
      } else if (error.code === "multipart_needs_etags") {
        console.warn(MULTIPART_NEEDS_ETAGS_WARNING);
        if (current) void abortMultipartUpload(sessionRef(current));
      } else {
        throw error;
      }
      multipartDisabled = true;
      options.onSession?.(undefined);
      return null;
    }
  }

  async function uploadFile(options: UploadOptions): Promise<UploadedObject> {
    assertUploadable(options.file);
    if (!multipartDisabled) {
      const finished = await tryMultipart(options);
      if (finished) return finished;
    } else if (options.session) {
      void abortMultipartUpload(sessionRef(options.session));
      options.onSession?.(undefined);
    }
    return uploadSingle(transport, options);
  }

  return { uploadFile, abortMultipartUpload };
}

const pageUploader = createUploader(pageTransport);
export const uploadFile = pageUploader.uploadFile;
export const abortMultipartUpload = pageUploader.abortMultipartUpload;
