// One presigned PUT of the whole file, then the API server's confirmation.

import { uploadContentType } from "./fileRules";
import { isCanceled, UPLOAD_CANCELED, UploadError } from "./uploadError";
import type { UploadOptions } from "./uploadOptions";
import type { UploadedObject, UploadTransport } from "./uploadTransport";

/** Headers a page may not set itself. */
const FORBIDDEN_HEADERS: ReadonlySet<string> = new Set([
  "accept-charset", "accept-encoding", "access-control-request-headers", "access-control-request-method", "connection",
  "content-length", "cookie", "cookie2", "date", "dnt", "expect", "host", "keep-alive", "origin", "referer", "te",
  "trailer", "transfer-encoding", "upgrade", "via",
]);

/** A ticket's headers as the page can send them: forbidden names left out, lists joined. */
export function sendableHeaders(headers: Record<string, string | string[]> | null | undefined): Record<string, string> {
  const sendable: Record<string, string> = {};
  for (const [name, value] of Object.entries(headers ?? {})) {
    if (FORBIDDEN_HEADERS.has(name.toLowerCase())) continue;
    sendable[name] = Array.isArray(value) ? value.join(", ") : String(value);
  }
  return sendable;
}

function withContentType(headers: Record<string, string>, type: string): Record<string, string> {
  const others = Object.entries(headers).filter(([name]) => name.toLowerCase() !== "content-type");
  return { ...Object.fromEntries(others), "Content-Type": type };
}

const canceled = (cause?: unknown) => new UploadError(UPLOAD_CANCELED, { stage: "put", recoverable: true, cause });

export async function uploadSingle(transport: UploadTransport, options: UploadOptions): Promise<UploadedObject> {
  const { file, folder, onUploadProgress, signal } = options;
  if (signal?.aborted) throw canceled();
  const ticket = await transport.presign({ name: file.name, size_bytes: file.size, folder });
  if (signal?.aborted) throw canceled();
  onUploadProgress?.({ loaded: 0, total: file.size });
  try {
    await transport.put({
      url: ticket.url,
      body: file,
      headers: withContentType(sendableHeaders(ticket.headers), uploadContentType(file)),
      target: "file",
      onProgress: (loaded) => onUploadProgress?.({ loaded: Math.min(loaded, file.size), total: file.size }),
      signal,
    });
  } catch (error) {
    if (isCanceled(error) || signal?.aborted) throw canceled(error);
    throw error;
  }
  return transport.confirm({ path: ticket.path, name: file.name });
}
