// The multipart upload: a session reused or created, the missing parts put three at a
// time through addresses signed twenty at a time, then the completion.

import { uploadContentType } from "./fileRules";
import { hasEtag, missingParts, partCount, partRange, partSizeFor, storedBytes, type MultipartSession } from "./partPlan";
import { isMissingRoute, UPLOAD_PAUSED, UploadError } from "./uploadError";
import type { UploadOptions } from "./uploadOptions";
import type { MultipartRef, StoredPart, UploadedObject, UploadTransport } from "./uploadTransport";

export const PARALLEL_PARTS = 3;
export const URLS_PER_SIGN = 20;

export const NEEDS_ETAGS_MESSAGE =
  "Sem ETag legível no browser e sem suporte a ListParts no backend: o upload em partes não tem como ser concluído.";

const refOf = (session: MultipartSession): MultipartRef => ({ upload_id: session.uploadId, path: session.path });
const byPartNumber = (a: { partNumber: number }, b: { partNumber: number }) => a.partNumber - b.partNumber;
const fromStored = (parts: StoredPart[]) => parts.map((part) => ({ partNumber: part.part_number, etag: part.etag ?? "" })).sort(byPartNumber);
const copyOf = (session: MultipartSession): MultipartSession => ({ ...session, parts: session.parts.map((part) => ({ ...part })) });
const paused = () => new UploadError(UPLOAD_PAUSED, { stage: "put", recoverable: true });

/** The given session when it belongs to this file and the server still knows it, else a new one. */
async function openSession(transport: UploadTransport, { file, folder, session }: UploadOptions): Promise<MultipartSession> {
  if (session && session.fileSizeBytes === file.size) {
    try {
      const listed = await transport.listParts(refOf(session));
      return { ...copyOf(session), parts: fromStored(listed), completable: true };
    } catch (error) {
      if (!(error instanceof UploadError && isMissingRoute(error.status))) return copyOf(session);
    }
  }
  const created = await transport.createMultipart({ name: file.name, size_bytes: file.size, folder, content_type: uploadContentType(file) });
  const serverSideParts = created.server_side_parts === true;
  return {
    uploadId: created.upload_id,
    path: created.path,
    partSizeBytes: partSizeFor(file.size, created.part_size),
    fileSizeBytes: file.size,
    parts: [],
    serverSideParts,
    completable: serverSideParts,
  };
}

class PartRun {
  private readonly urls = new Map<number, string>();
  private readonly signing = new Map<number, Promise<void>>();
  private readonly inFlight = new Map<number, number>();
  private readonly missing: number[];
  private next = 0;
  private failure: unknown;
  private listing: Promise<void> | undefined;

  constructor(
    private readonly transport: UploadTransport,
    private readonly options: UploadOptions,
    private readonly session: MultipartSession,
  ) {
    this.missing = missingParts(session);
  }

  async run(): Promise<UploadedObject> {
    this.report();
    await Promise.all(Array.from({ length: PARALLEL_PARTS }, () => this.work()));
    if (this.options.signal?.aborted) throw paused();
    if (this.failure !== undefined) throw this.failure;
    if (this.next < this.missing.length) throw paused();
    return this.complete();
  }

  private stopped(): boolean {
    return this.failure !== undefined || this.options.signal?.aborted === true || this.options.pauseSignal?.aborted === true;
  }

  private async work(): Promise<void> {
    while (!this.stopped() && this.next < this.missing.length) {
      const partNumber = this.missing[this.next];
      this.next += 1;
      try {
        await this.sendPart(partNumber);
      } catch (error) {
        this.failure ??= error;
      }
    }
  }

  private async sendPart(partNumber: number): Promise<void> {
    const etag = await this.putWithRetry(partNumber);
    const parts = this.session.parts.filter((part) => part.partNumber !== partNumber);
    this.session.parts = [...parts, { partNumber, etag: etag ?? "" }].sort(byPartNumber);
    await this.settleCompletability(etag);
    this.options.onSession?.(copyOf(this.session));
    this.report();
  }

  private async putWithRetry(partNumber: number): Promise<string | null> {
    try {
      return await this.putPart(partNumber);
    } catch (error) {
      if (!(error instanceof UploadError && error.recoverable) || this.options.signal?.aborted) throw error;
      this.urls.delete(partNumber);
      return this.putPart(partNumber);
    }
  }

  private async putPart(partNumber: number): Promise<string | null> {
    const url = await this.addressOf(partNumber);
    const { file, signal } = this.options;
    const { start, end } = partRange(partNumber, file.size, this.session.partSizeBytes);
    this.inFlight.set(partNumber, 0);
    try {
      const { etag } = await this.transport.put({
        url,
        body: file.slice(start, end),
        headers: {},
        target: "part",
        onProgress: (loaded) => {
          this.inFlight.set(partNumber, Math.min(loaded, end - start));
          this.report();
        },
        signal,
      });
      return etag;
    } finally {
      this.inFlight.delete(partNumber);
    }
  }

  private async addressOf(partNumber: number): Promise<string> {
    if (!this.urls.has(partNumber)) await (this.signing.get(partNumber) ?? this.signFrom(partNumber));
    const url = this.urls.get(partNumber);
    if (!url) throw new UploadError(`O backend não devolveu URL para a parte ${partNumber}.`, { stage: "sign" });
    return url;
  }

  /** Signs, in one request, up to twenty missing parts from this one on whose addresses are not known. */
  private signFrom(partNumber: number): Promise<void> {
    const unknown = (number: number) => !this.urls.has(number) && !this.signing.has(number);
    const batch = [partNumber, ...this.missing.filter((number) => number > partNumber && unknown(number))].slice(0, URLS_PER_SIGN);
    const request = this.transport
      .signParts({ ...refOf(this.session), part_numbers: batch })
      .then((urls) => {
        for (const { part_number: number, url } of urls) if (batch.includes(number) && url) this.urls.set(number, url);
      })
      .finally(() => batch.forEach((number) => this.signing.delete(number)));
    batch.forEach((number) => this.signing.set(number, request));
    return request;
  }

  /** Only a readable ETag, the server's own tracking or a successful listing make the session completable. */
  private async settleCompletability(etag: string | null): Promise<void> {
    if (this.session.completable) return;
    if (etag) {
      this.session.completable = true;
      return;
    }
    this.listing ??= this.transport.listParts(refOf(this.session)).then(
      () => {
        this.session.completable = true;
      },
      (error: unknown) => {
        if (error instanceof UploadError && isMissingRoute(error.status)) {
          throw new UploadError(NEEDS_ETAGS_MESSAGE, { stage: "sign", status: error.status, code: "multipart_needs_etags", cause: error });
        }
        throw error;
      },
    );
    await this.listing;
  }

  private report(): void {
    const { file, onUploadProgress } = this.options;
    let loaded = storedBytes(this.session);
    for (const bytes of this.inFlight.values()) loaded += bytes;
    onUploadProgress?.({ loaded: Math.min(loaded, file.size), total: file.size });
  }

  private async complete(): Promise<UploadedObject> {
    const { file } = this.options;
    const expected = partCount(file.size, this.session.partSizeBytes);
    const parts = this.session.parts.filter(hasEtag).map((part) => ({ part_number: part.partNumber, etag: part.etag }));
    try {
      return await this.transport.completeMultipart({
        ...refOf(this.session),
        name: file.name,
        parts,
        expected_parts: expected,
        size_bytes: file.size,
      });
    } catch (error) {
      if (parts.length >= expected || !(error instanceof UploadError)) throw error;
      throw new UploadError(error.message, { stage: "complete", status: error.status, code: "multipart_needs_etags", cause: error });
    }
  }
}

export async function uploadMultipart(transport: UploadTransport, options: UploadOptions): Promise<UploadedObject> {
  const session = await openSession(transport, options);
  options.onSession?.(copyOf(session));
  return new PartRun(transport, options, session).run();
}
