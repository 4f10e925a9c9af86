// Reading the loose realtime payloads: nested records, texts and the first present value.

import { isRecord } from "../../../kit/isRecord";

export type Fields = Record<string, unknown>;

export function record(value: unknown): Fields {
  return isRecord(value) ? value : {};
}

/** The value as non-empty text, else null. */
export function text(value: unknown): string | null {
  return typeof value === "string" && value !== "" ? value : null;
}

/** The first value that is not null or undefined. */
export function firstPresent(...values: unknown[]): unknown {
  return values.find((value) => value !== null && value !== undefined);
}

/** The first non-empty text. */
export function firstText(...values: unknown[]): string | null {
  for (const value of values) {
    const found = text(value);
    if (found) return found;
  }
  return null;
}

/** A positive integer id, or its decimal text; anything else is none. */
export function positiveId(value: unknown): number | null {
  const id = typeof value === "string" && /^[1-9]\d*$/.test(value) ? Number(value) : value;
  return typeof id === "number" && Number.isSafeInteger(id) && id > 0 ? id : null;
}
