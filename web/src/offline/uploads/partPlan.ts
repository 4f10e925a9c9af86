// How a file is cut into parts, and which parts a session still lacks.

import { MIB } from "./fileRules";

export const MIN_PART_BYTES = 5 * MIB;
export const MAX_PARTS = 10_000;

export interface SessionPart {
  partNumber: number;
  /** Empty when the storage did not let the page read it. */
  etag: string;
}

/** A multipart upload kept by the caller between attempts. */
export interface MultipartSession {
  uploadId: string;
  path: string;
  partSizeBytes: number;
  fileSizeBytes: number;
  parts: SessionPart[];
  serverSideParts: boolean;
  completable?: boolean;
}

/** The largest of the server's part size, 5 MiB, and what keeps the file within 10,000 parts. */
export function partSizeFor(fileSize: number, serverPartSize?: number | null): number {
  return Math.max(serverPartSize ?? MIN_PART_BYTES, MIN_PART_BYTES, Math.ceil(fileSize / MAX_PARTS));
}

export const partCount = (fileSize: number, partSize: number): number => Math.max(1, Math.ceil(fileSize / partSize));

/** The byte range [start, end) of part n (from 1). */
export function partRange(partNumber: number, fileSize: number, partSize: number): { start: number; end: number } {
  const start = (partNumber - 1) * partSize;
  return { start, end: Math.min(start + partSize, fileSize) };
}

export const hasEtag = (part: SessionPart): boolean => part.etag !== "";

/** The part numbers without a stored ETag, ascending. */
export function missingParts(session: MultipartSession): number[] {
  const stored = new Set(session.parts.filter(hasEtag).map((part) => part.partNumber));
  const count = partCount(session.fileSizeBytes, session.partSizeBytes);
  return Array.from({ length: count }, (_, index) => index + 1).filter((number) => !stored.has(number));
}

/** The bytes of the parts the session holds. */
export function storedBytes(session: MultipartSession): number {
  return session.parts.reduce((total, part) => {
    const { start, end } = partRange(part.partNumber, session.fileSizeBytes, session.partSizeBytes);
    return total + Math.max(0, end - start);
  }, 0);
}
