// What an upload talks to: the API server's /uploads family and the storage's presigned
// addresses. The page's transport is `pageTransport`; tests give their own.

export type UploadFolder = "annexes" | "files" | "chat";

/** A presigned single upload, valid for 30 minutes from when it was received. */
export interface PresignedTicket {
  url: string;
  headers: Record<string, string | string[]>;
  path: string;
  expiresAt: number;
}

export interface CreatedMultipart {
  upload_id: string;
  path: string;
  part_size?: number | null;
  server_side_parts?: boolean;
}

export interface StoredPart {
  part_number: number;
  etag: string;
}

export interface SignedPart {
  part_number: number;
  url: string;
}

export interface MultipartRef {
  upload_id: string;
  path: string;
}

/** The finished object as the API server describes it. */
export interface UploadedObject {
  path: string;
  original_name?: string;
  extension?: string;
  [field: string]: unknown;
}

export interface StoragePut {
  url: string;
  body: Blob;
  headers: Record<string, string>;
  /** Which texts a refusal gets. */
  target: "file" | "part";
  onProgress: (loaded: number) => void;
  signal?: AbortSignal;
}

/** Every call fails with an UploadError. */
export interface UploadTransport {
  presign(body: { name: string; size_bytes: number; folder: UploadFolder }): Promise<PresignedTicket>;
  confirm(body: { path: string; name: string }): Promise<UploadedObject>;
  createMultipart(body: { name: string; size_bytes: number; folder: UploadFolder; content_type: string }): Promise<CreatedMultipart>;
  signParts(body: MultipartRef & { part_numbers: number[] }): Promise<SignedPart[]>;
  listParts(body: MultipartRef): Promise<StoredPart[]>;
  completeMultipart(
    body: MultipartRef & { name: string; parts: StoredPart[]; expected_parts: number; size_bytes: number },
  ): Promise<UploadedObject>;
  abortMultipart(body: MultipartRef): Promise<void>;
  /** Answers the ETag when the page may read it. */
  put(request: StoragePut): Promise<{ etag: string | null }>;
}
