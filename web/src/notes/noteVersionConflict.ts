// A note saved over a newer version: the server answers 409 with `error` "version_conflict"
// and the note as it now is.

import { isAxiosError } from "axios";

const DEFAULT_MESSAGE = "Conflito de versão da nota.";

export interface NoteConflict {
  error: "version_conflict";
  message?: string;
  title?: string;
  description?: string;
  version?: number;
  [field: string]: unknown;
}

export class NoteVersionConflictError extends Error {
  readonly conflict: NoteConflict;

  constructor(conflict: NoteConflict) {
    super(typeof conflict.message === "string" && conflict.message ? conflict.message : DEFAULT_MESSAGE);
    this.name = "NoteVersionConflictError";
    this.conflict = conflict;
  }
}

/** The error a note request throws: the conflict for a version conflict, else the error as it came. */
export function noteRequestError(error: unknown): unknown {
  if (!isAxiosError(error) || error.response?.status !== 409) return error;
  const body: unknown = error.response.data;
  if (typeof body !== "object" || body === null || (body as { error?: unknown }).error !== "version_conflict") return error;
  return new NoteVersionConflictError(body as NoteConflict);
}

/** Runs a note request, turning a version conflict into a NoteVersionConflictError. */
export async function withNoteConflicts<T>(request: () => Promise<T>): Promise<T> {
  try {
    return await request();
  } catch (error) {
    throw noteRequestError(error);
  }
}
