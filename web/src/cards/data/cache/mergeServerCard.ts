// Merging a card the server sent into the card a view has cached: the cached counters
// stay, an empty content or input list does not erase what is shown, and responsibles
// keep the cached fields the server left empty.

import type { Fields } from "./cardItems";
import { isRecord } from "../../../kit/isRecord";

const CACHED_COUNTERS: ReadonlySet<string> = new Set(["attachments_count", "last_annex", "notes_count", "comments_count", "subtasks_count", "checklist_subtasks_count"]);

const isEmpty = (value: unknown) => value === null || value === undefined || value === "";
const isNonEmptyList = (value: unknown) => Array.isArray(value) && value.length > 0;

/** `base` overlaid with the fields of `over` that are neither null nor empty. */
function overlayFilled(base: Fields, over: Fields): Fields {
  const merged: Fields = { ...base };
  for (const [field, value] of Object.entries(over)) if (!isEmpty(value)) merged[field] = value;
  return merged;
}

function responsibleUserId(entry: unknown): string | null {
  if (!isRecord(entry)) return null;
  const id = (isRecord(entry.user) ? entry.user.id : undefined) ?? entry.user_id ?? entry.id;
  return id === undefined || id === null ? null : String(id);
}

function mergeResponsibles(cached: readonly unknown[], server: readonly unknown[]): unknown[] {
  const byUser = new Map(cached.map((entry) => [responsibleUserId(entry), entry] as const));
  return server.map((entry) => {
    const held = byUser.get(responsibleUserId(entry));
    if (!isRecord(entry) || !isRecord(held) || responsibleUserId(entry) === null) return entry;
    const merged = overlayFilled(held, entry);
    if (isRecord(held.user) && isRecord(entry.user)) merged.user = overlayFilled(held.user, entry.user);
    return merged;
  });
}

export function mergeServerCard(serverCard: Fields): (cached: Fields) => Fields {
  return (cached) => {
    const copy: Fields = Object.fromEntries(Object.entries(serverCard).filter(([field]) => !CACHED_COUNTERS.has(field)));
    if ((copy.content === null || copy.content === "") && !isEmpty(cached.content)) delete copy.content;
    if (Array.isArray(copy.inputs) && copy.inputs.length === 0 && isNonEmptyList(cached.inputs)) delete copy.inputs;
    if (Array.isArray(copy.responsable) && Array.isArray(cached.responsable)) {
      copy.responsable = mergeResponsibles(cached.responsable, copy.responsable);
    }
    return { ...cached, ...copy };
  };
}
