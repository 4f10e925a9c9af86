// Where each card field shows (card, details, both or neither), overall and per level.
// A field without an entry at a level shows in both places.

import type { Environment, FieldEntry, FieldLists, ViewOption } from "./environment";

const LIST_NAMES = ["native_fields", "custom_fields"] as const;

function holds(list: FieldEntry[] | undefined, field: string): boolean {
  return !!list?.some((entry) => entry.key === field);
}

function withOption(list: FieldEntry[] | undefined, field: string, viewOption: string): FieldEntry[] {
  return (list ?? []).map((entry) => (entry.key === field ? { ...entry, view_option: viewOption } : entry));
}

/** The field's overall option, or undefined when neither list holds it. */
export function fieldOption(environment: Environment, field: string): string | undefined {
  for (const name of LIST_NAMES) {
    const entry = environment.fields?.[name]?.find((candidate) => candidate.key === field);
    if (entry) return entry.view_option;
  }
  return undefined;
}

/** Sets the field's overall option in the list that holds it; a field in neither joins the native ones. */
export function setFieldOption(environment: Environment, field: string, viewOption: string): Environment {
  const fields: FieldLists = environment.fields ?? {};
  const name = holds(fields.native_fields, field) ? "native_fields" : holds(fields.custom_fields, field) ? "custom_fields" : null;
  const next: FieldLists = name
    ? { ...fields, [name]: withOption(fields[name], field, viewOption) }
    : { ...fields, native_fields: [...(fields.native_fields ?? []), { key: field, label: field, view_option: viewOption }] };
  return { ...environment, fields: next };
}

/** Puts the option back in every list that holds the field (a refused change). */
export function restoreFieldOption(environment: Environment, field: string, viewOption: string): Environment {
  const fields = environment.fields;
  if (!fields) return environment;
  const next: FieldLists = { ...fields };
  for (const name of LIST_NAMES) if (holds(fields[name], field)) next[name] = withOption(fields[name], field, viewOption);
  return { ...environment, fields: next };
}

export function getLevelFieldVisibility(environment: Environment | null, field: string, level?: string | null): ViewOption | string | undefined {
  if (!level) return undefined;
  const lists = environment?.fields_by_level?.[level];
  for (const name of LIST_NAMES) {
    const entry = lists?.[name]?.find((candidate) => candidate.key === field);
    if (entry) return entry.view_option;
  }
  return "BOTH";
}

/** Sets the field's option at a level; "BOTH" removes its entry there. */
export function setLevelFieldOption(environment: Environment, field: string, viewOption: string, level: string): Environment {
  const byLevel = environment.fields_by_level ?? {};
  const current: FieldLists = byLevel[level] ?? {};
  const name = holds(environment.fields?.native_fields, field) ? "native_fields" : "custom_fields";
  const existing = LIST_NAMES.map((listName) => current[listName]?.find((entry) => entry.key === field)).find(Boolean);
  const cleared: FieldLists = {};
  for (const listName of LIST_NAMES) {
    const list = current[listName]?.filter((entry) => entry.key !== field);
    if (list) cleared[listName] = list;
  }
  if (viewOption !== "BOTH") {
    const entry: FieldEntry = { ...(existing ?? { key: field, label: field }), view_option: viewOption };
    cleared[name] = [...(cleared[name] ?? []), entry];
  }
  return { ...environment, fields_by_level: { ...byLevel, [level]: cleared } };
}
