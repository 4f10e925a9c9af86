// The ids a card goes by while it is being created, and the uuid a detail load accepts.
// A board's optimistic card has a finite non-integer id (now in ms plus a random fraction)
// and the client key "ck-" plus that id; an optimistic subtask has "temp-<ms>-<6 base-36>".

import { isTemporaryId, toServerId } from "../offline/ids";

export const SUBTASK_STILL_SAVING = "Aguarde: a subtarefa ainda está sendo salva.";

export function newBoardTemporaryId(now = Date.now(), random = Math.random): number {
  const fraction = random();
  return now + (fraction > 0 && fraction < 1 ? fraction : 0.5);
}

export const boardClientKey = (temporaryId: number): string => `ck-${temporaryId}`;

export function newSubtaskTemporaryId(now = Date.now(), random = Math.random): string {
  const suffix = Array.from({ length: 6 }, () => Math.floor(random() * 36).toString(36)).join("");
  return `temp-${now}-${suffix}`;
}

/** An id that has not come from the server: "temp-…", a fraction, zero or below, empty. */
export const isTemporaryCardId = (id: string | number): boolean => isTemporaryId(id);

/** The server id a value names, or null. */
export const serverCardId = (id: unknown): number | null => toServerId(id);

const trimmed = (uuid: unknown) => (typeof uuid === "string" ? uuid.trim() : "");

/** A uuid the history query accepts: has a dash and at least 30 characters. */
export function isHistoryCardUuid(uuid: unknown): uuid is string {
  const text = trimmed(uuid);
  return text.includes("-") && text.length >= 30;
}

/** A uuid a detail load accepts: as above, and not a "temp-" one. */
export function isUsableCardUuid(uuid: unknown): uuid is string {
  const text = trimmed(uuid);
  if (text === "undefined" || text === "null" || text.toLowerCase().startsWith("temp-")) return false;
  return isHistoryCardUuid(text);
}
