// The fields of a card update under their one name, the one the edit gives and the queued
// action stores (so actions queued by earlier releases keep being read), with the request
// body's name, which is also the cached card's when the caches show the field.

import type { CardChanges } from "../cardApi";
import { dueEndOrStart } from "../dueDates/dueDates";
import type { Fields } from "./cache/cardItems";

export interface CardFieldChanges {
  title?: string;
  email?: string | null;
  phone?: string | null;
  description?: string | null;
  priority?: string | null;
  pipelineId?: number;
  userId?: number | null;
  parentCardId?: number | null;
  date?: string | null;
  dateConclusion?: string | null;
  dueDate?: string | null;
  dueEnd?: string | null;
  mentions?: unknown[];
  cascadeSubtasks?: boolean;
}

interface UpdateField {
  name: keyof CardFieldChanges;
  body: keyof CardChanges;
  /** How the cached card holds the value, under the body's name; absent when the caches do not show it. */
  cached?: (value: unknown) => unknown;
}

const asGiven = (value: unknown) => value;
const emptyAsNull = (value: unknown) => (value === "" ? null : value);

export const CARD_UPDATE_FIELDS: readonly UpdateField[] = [
  { name: "title", body: "title", cached: asGiven },
  { name: "email", body: "email" },
  { name: "phone", body: "phone" },
  { name: "description", body: "description", cached: asGiven },
  { name: "userId", body: "user_id" },
  { name: "pipelineId", body: "pipeline_id", cached: asGiven },
  { name: "dateConclusion", body: "finished_at", cached: asGiven },
  { name: "priority", body: "priority", cached: emptyAsNull },
  { name: "parentCardId", body: "parent_card_id" },
  { name: "date", body: "date", cached: emptyAsNull },
  { name: "dueDate", body: "due_start", cached: asGiven },
  { name: "dueEnd", body: "due_end", cached: asGiven },
  { name: "mentions", body: "mentions" },
  { name: "cascadeSubtasks", body: "cascade_subtasks" },
];

/** An edit (`CardFieldChanges` and its caller's options) or a queued action's payload, read by field name. */
type Changes = CardFieldChanges | Fields;

const valueOf = (changes: Changes, name: keyof CardFieldChanges): unknown => (changes as Fields)[name];

/** Only the card's given fields (no op, no caller options). */
export function cardFieldsOf(changes: Changes): Fields {
  const fields: Fields = {};
  for (const { name } of CARD_UPDATE_FIELDS) if (valueOf(changes, name) !== undefined) fields[name] = valueOf(changes, name);
  return fields;
}

/** The fields as the request body names them. */
export function bodyOfCardFields(changes: Changes): CardChanges {
  const body: Fields = {};
  for (const field of CARD_UPDATE_FIELDS) body[field.body] = valueOf(changes, field.name);
  body.cascade_subtasks = valueOf(changes, "cascadeSubtasks") === true ? true : undefined;
  return body as CardChanges;
}

/** The cached card's fields the change sets (a new due start moves the due end with it). */
export function cachedPatchOfCardFields(changes: Changes): Fields {
  const patch: Fields = {};
  for (const field of CARD_UPDATE_FIELDS) {
    const value = valueOf(changes, field.name);
    if (field.cached && value !== undefined) patch[field.body] = field.cached(value);
  }
  const dueStart = valueOf(changes, "dueDate");
  const dueEnd = valueOf(changes, "dueEnd");
  if (dueStart !== undefined || dueEnd !== undefined) patch.due_end = dueEndOrStart(dueEnd as string | null | undefined, dueStart as string | null | undefined);
  return patch;
}
