// The fields of a card update, each under its names: the edit's (what the task details
// pass), the queued action's (stored, so actions queued by earlier releases keep being
// read), and the request body's, which is also the cached card's when the caches show it.

import type { CardChanges } from "../cardApi";
import type { Fields } from "./cache/cardItems";

interface UpdateField {
  edit: string;
  queued: string;
  body: keyof CardChanges;
  /** The cached card shows it under the body's name. */
  shown: boolean;
}

export const CARD_UPDATE_FIELDS: readonly UpdateField[] = [
  { edit: "name", queued: "title", body: "title", shown: true },
  { edit: "email", queued: "email", body: "email", shown: false },
  { edit: "phone", queued: "phone", body: "phone", shown: false },
  { edit: "description", queued: "description", body: "description", shown: true },
  { edit: "user_id", queued: "userId", body: "user_id", shown: false },
  { edit: "pipeline_id", queued: "pipelineId", body: "pipeline_id", shown: true },
  { edit: "dateConclusion", queued: "dateConclusion", body: "finished_at", shown: true },
  { edit: "priority", queued: "priority", body: "priority", shown: true },
  { edit: "parent_card_id", queued: "parentCardId", body: "parent_card_id", shown: false },
  { edit: "date", queued: "date", body: "date", shown: true },
  { edit: "dueDate", queued: "dueDate", body: "due_start", shown: true },
  { edit: "dueEnd", queued: "dueEnd", body: "due_end", shown: true },
  { edit: "mentions", queued: "mentions", body: "mentions", shown: false },
  { edit: "cascade_subtasks", queued: "cascadeSubtasks", body: "cascade_subtasks", shown: false },
];

/** The edit's given fields under the queued action's names. */
export function queuedFieldsOfEdit(edit: object): Fields {
  const queued: Fields = {};
  for (const field of CARD_UPDATE_FIELDS) {
    const value = (edit as Fields)[field.edit];
    if (value !== undefined) queued[field.queued] = value;
  }
  return queued;
}

/** The queued action's fields as the request body names them. */
export function bodyOfQueuedUpdate(payload: Fields): CardChanges {
  const body: Fields = {};
  for (const field of CARD_UPDATE_FIELDS) body[field.body] = payload[field.queued];
  body.cascade_subtasks = payload.cascadeSubtasks === true ? true : undefined;
  return body as CardChanges;
}

/** The cached card's fields a queued update changes (a new due start moves the due end with it). */
export function shownFieldsOfQueuedUpdate(payload: Fields): string[] {
  const names = CARD_UPDATE_FIELDS.filter((field) => field.shown && payload[field.queued] !== undefined).map((field) => field.body as string);
  if (payload.dueDate !== undefined && !names.includes("due_end")) names.push("due_end");
  return names;
}
