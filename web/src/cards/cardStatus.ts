// A card's status, derived from `finished_at` and `started_at` and never stored, and the
// field pair each status change writes ("now" as local "yyyy-MM-dd HH:mm:ss").

import { format } from "date-fns";

export type CardStatus = "completed" | "in_progress" | "pending";

export const CARD_STATUSES: Readonly<Record<CardStatus, { labelKey: string; colour: string }>> = {
  completed: { labelKey: "completed_text", colour: "#22c55e" },
  in_progress: { labelKey: "in_progress", colour: "#3b82f6" },
  pending: { labelKey: "pending_item", colour: "#9ca3af" },
};

interface StatusFields {
  finished_at?: string | null;
  started_at?: string | null;
  date_conclusion?: string | null;
}

/** Subtask and checklist lists send the conclusion as `date_conclusion`. */
export const conclusionOf = (card: StatusFields): string | null => card.date_conclusion || card.finished_at || null;

export function cardStatus(card: StatusFields): CardStatus {
  if (conclusionOf(card)) return "completed";
  if (card.started_at) return "in_progress";
  return "pending";
}

export const isCompleted = (card: StatusFields) => cardStatus(card) === "completed";
export const isInProgress = (card: StatusFields) => cardStatus(card) === "in_progress";

export type StatusChange = "finish" | "in_progress" | "reopen";

export const serverDateTime = (date: Date): string => format(date, "yyyy-MM-dd HH:mm:ss");

export function statusFields(change: StatusChange, now = new Date()): { finished_at: string | null; started_at: string | null } {
  const stamp = serverDateTime(now);
  if (change === "finish") return { finished_at: stamp, started_at: null };
  if (change === "in_progress") return { finished_at: null, started_at: stamp };
  return { finished_at: null, started_at: null };
}
