// An in-memory API server and object storage behind the upload transport, with the
// switches the upload tests need, and a record of what was asked.

import { UploadError } from "../uploadError";
import type { StoragePut, StoredPart, UploadTransport } from "../uploadTransport";

export interface FakeStorageOptions {
  /** create answers 404, as an older server does. */
  noMultipart?: boolean;
  serverSideParts?: boolean;
  partSize?: number | null;
  /** The page may read the ETag header. */
  etagReadable?: boolean;
  /** How the parts listing answers. */
  listing?: "ok" | 404 | 500;
  /** Part number → how many of its next PUTs are refused with 403. */
  rejectPart?: Record<number, number>;
  /** PUTs wait for release() before they finish. */
  held?: boolean;
}

interface Waiter {
  partNumber: number;
  resolve: () => void;
}

export class FakeStorage {
  readonly options: Required<Omit<FakeStorageOptions, "partSize" | "rejectPart">> & Pick<FakeStorageOptions, "partSize"> & { rejectPart: Record<number, number> };
  readonly signRequests: number[][] = [];
  readonly puts: { partNumber: number | null; url: string; size: number; headers: Record<string, string> }[] = [];
  readonly completions: { parts: StoredPart[]; expected_parts: number; size_bytes: number }[] = [];
  readonly aborted: string[] = [];
  readonly stored = new Map<string, Map<number, string>>();
  inFlight = 0;
  maxInFlight = 0;
  private nextUpload = 1;
  private nextSignature = 1;
  private readonly signed = new Set<string>();
  private waiters: Waiter[] = [];

  constructor(options: FakeStorageOptions = {}) {
    this.options = {
      noMultipart: false,
      serverSideParts: false,
      etagReadable: true,
      listing: "ok",
      held: false,
      ...options,
      rejectPart: { ...options.rejectPart },
    };
  }

  /** Lets the held PUTs finish; answers how many there were. */
  release(): number {
    const waiting = this.waiters;
    this.waiters = [];
    waiting.forEach((waiter) => waiter.resolve());
    return waiting.length;
  }

  get waiting(): number {
    return this.waiters.length;
  }

  private upload(id: string): Map<number, string> {
    const parts = this.stored.get(id);
    if (!parts) throw new UploadError("NoSuchUpload", { stage: "sign", status: 404 });
    return parts;
  }

  private async put({ url, body, headers, onProgress, signal }: StoragePut): Promise<{ etag: string | null }> {
    if (!this.signed.has(url)) throw new Error(`PUT to an unsigned address ${url}`);
    const match = /^fake:\/\/parts\/([^/]+)\/(\d+)\//.exec(url);
    const partNumber = match ? Number(match[2]) : null;
    this.puts.push({ partNumber, url, size: body.size, headers });
    this.inFlight += 1;
    this.maxInFlight = Math.max(this.maxInFlight, this.inFlight);
    try {
      onProgress(Math.floor(body.size / 2));
      if (this.options.held) {
        await new Promise<void>((resolve, reject) => {
          this.waiters.push({ partNumber: partNumber ?? 0, resolve });
          signal?.addEventListener("abort", () => reject(new DOMException("aborted", "AbortError")));
        });
      }
      if (signal?.aborted) throw new DOMException("aborted", "AbortError");
      if (partNumber !== null && (this.options.rejectPart[partNumber] ?? 0) > 0) {
        this.options.rejectPart[partNumber] -= 1;
        throw new UploadError("A URL da parte expirou ou foi recusada pelo storage.", { stage: "put", status: 403, recoverable: true });
      }
      onProgress(body.size);
      const etag = `"etag-${partNumber ?? "file"}-${body.size}"`;
      if (match) this.upload(match[1]).set(Number(match[2]), etag);
      return { etag: this.options.etagReadable ? etag : null };
    } finally {
      this.inFlight -= 1;
    }
  }

  readonly transport: UploadTransport = {
    presign: async ({ name }) => {
      const url = `fake://objects/${name}`;
      this.signed.add(url);
      return { url, headers: { "x-amz-acl": "private", Host: "storage", "x-list": ["a", "b"] }, path: `annexes/${name}`, expiresAt: Date.now() + 1_800_000 };
    },
    confirm: async ({ path, name }) => ({ path, original_name: name }),
    createMultipart: async () => {
      if (this.options.noMultipart) throw new UploadError("Not found", { stage: "create", status: 404 });
      const id = `upload-${this.nextUpload++}`;
      this.stored.set(id, new Map());
      return { upload_id: id, path: `annexes/${id}`, part_size: this.options.partSize, server_side_parts: this.options.serverSideParts };
    },
    signParts: async ({ upload_id, part_numbers }) => {
      this.upload(upload_id);
      this.signRequests.push([...part_numbers]);
      return part_numbers.map((number) => {
        const url = `fake://parts/${upload_id}/${number}/${this.nextSignature++}`;
        this.signed.add(url);
        return { part_number: number, url };
      });
    },
    listParts: async ({ upload_id }) => {
      if (this.options.listing !== "ok") throw new UploadError("listing refused", { stage: "sign", status: this.options.listing, recoverable: true });
      return [...this.upload(upload_id)].map(([part_number, etag]) => ({ part_number, etag }));
    },
    completeMultipart: async ({ upload_id, path, parts, expected_parts, size_bytes }) => {
      this.completions.push({ parts, expected_parts, size_bytes });
      const stored = this.upload(upload_id);
      // a server that tracks or lists the parts fills in the ones the page could not name
      const ownList = this.options.serverSideParts || this.options.listing === "ok";
      const given = parts.every((part) => stored.get(part.part_number) === part.etag);
      const count = ownList ? stored.size : parts.length;
      const complete = given && count === expected_parts;
      if (!complete) throw new UploadError("parts do not match", { stage: "complete", status: 400 });
      this.stored.delete(upload_id);
      return { path };
    },
    abortMultipart: async ({ upload_id }) => {
      this.aborted.push(upload_id);
      this.stored.delete(upload_id);
    },
    put: (request) => this.put(request),
  };
}

/** A file of the given size whose bytes are never made: a blob over a zero-length source sliced lazily. */
export function sizedFile(size: number, name = "video.mp4", type = "video/mp4"): File {
  const file = new File([], name, { type });
  Object.defineProperty(file, "size", { value: size });
  Object.defineProperty(file, "slice", { value: (start = 0, end = size) => ({ size: Math.max(0, Math.min(end, size) - start) }) as Blob });
  return file;
}
