// The server's question when a parent's new due date falls before some of its subtasks':
// a 409 whose body holds `data.subtasks`; and the failure of a question declined.

import { isAxiosError } from "axios";
import { isRecord } from "../../kit/isRecord";

export interface CascadeSubtask {
  id: number | string;
  uuid?: string;
  title?: string | null;
  due_start?: string | null;
}

export const CASCADE_CANCELLED_MESSAGE = "cascade cancelado pelo usuário";

/** Declining the cascade; the forbidden-action toast treats its flag as handled. */
export class CascadeCancelled extends Error {
  readonly cascadeCancelled = true;

  constructor() {
    super(CASCADE_CANCELLED_MESSAGE);
    this.name = "CascadeCancelled";
  }
}

function subtaskRows(subtasks: unknown): CascadeSubtask[] | null {
  if (!Array.isArray(subtasks)) return null;
  const rows = subtasks.filter((row): row is CascadeSubtask => isRecord(row) && (typeof row.id === "number" || typeof row.id === "string"));
  return rows.length > 0 ? rows : null;
}

/** The queue's answer to a due-date change that met subtasks falling due later. */
export const queuedCascadeConflict = (answer: unknown): CascadeSubtask[] | null => (isRecord(answer) ? subtaskRows(answer.cascadeConflict) : null);

/** A cascade conflict the queue answered, raised as the change's failure. */
export class CascadeConflict extends Error {
  constructor(readonly subtasks: CascadeSubtask[]) {
    super("subtasks fall due after the new date");
    this.name = "CascadeConflict";
  }
}

/** The conflicting subtasks of a cascade conflict; null for any other failure. */
export function cascadeConflict(error: unknown): CascadeSubtask[] | null {
  if (error instanceof CascadeConflict) return error.subtasks;
  if (!isAxiosError(error) || error.response?.status !== 409) return null;
  const body: unknown = error.response.data;
  return subtaskRows(isRecord(body) && isRecord(body.data) ? body.data.subtasks : undefined);
}
