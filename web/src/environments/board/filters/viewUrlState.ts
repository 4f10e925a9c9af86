// A view's filters, search and sort in the page address: each field of the view's own
// field set (a parser per field) under the view's prefix ("board_" for the kanban:
// board_search, board_tags, ...). Every change replaces the history entry; a value equal
// to its default leaves the address.

import { useQueryStates, type Nullable, type UseQueryStatesKeysMap, type Values } from "nuqs";
import { useMemo } from "react";
import { isRecord } from "../../../kit/isRecord";

/** A view's URL fields: a parser per field, a list field with the empty list as its default. */
export type UrlFieldSet = UseQueryStatesKeysMap;
export type UrlState<Fields extends UrlFieldSet> = Values<Fields>;
/** A change of some fields; null restores a field's default. */
export type UrlPatch<Fields extends UrlFieldSet> = Partial<Nullable<Values<Fields>>>;

const fieldNames = <Fields extends UrlFieldSet>(fields: Fields) => Object.keys(fields) as (keyof Fields & string)[];

const defaultOf = (parser: UrlFieldSet[string]): unknown => parser.defaultValue ?? null;

/** The URL state of the view with that prefix over its fields, and its setter. */
export function useViewUrlState<Fields extends UrlFieldSet>(prefix: string, fields: Fields) {
  const urlKeys = useMemo(() => Object.fromEntries(fieldNames(fields).map((field) => [field, `${prefix}${field}`])) as Record<keyof Fields, string>, [prefix, fields]);
  return useQueryStates(fields, { urlKeys, history: "replace", clearOnDefault: true });
}

/** Every field back to its default. */
export const clearedUrlState = <Fields extends UrlFieldSet>(fields: Fields): UrlPatch<Fields> =>
  Object.fromEntries(fieldNames(fields).map((field) => [field, null])) as UrlPatch<Fields>;

function readStoredText(parser: UrlFieldSet[string], stored: unknown): unknown {
  if (typeof stored !== "string" || stored === "") return null;
  return (parser.type === "multi" ? parser.parse([stored]) : parser.parse(stored)) ?? null;
}

/** A stored copy read back over the fields; what does not fit a field is left out. */
export function readStoredUrlState<Fields extends UrlFieldSet>(fields: Fields, value: unknown): UrlPatch<Fields> | null {
  if (!isRecord(value)) return null;
  const patch: Record<string, unknown> = {};
  for (const field of fieldNames(fields)) {
    const parser = fields[field];
    const stored = value[field];
    patch[field] = Array.isArray(defaultOf(parser)) ? (Array.isArray(stored) ? stored.map(String) : []) : readStoredText(parser, stored);
  }
  return patch as UrlPatch<Fields>;
}

/** Whether any field differs from its default: the address already names a state for this view. */
export const holdsUrlState = <Fields extends UrlFieldSet>(fields: Fields, state: UrlState<Fields>): boolean =>
  fieldNames(fields).some((field) => JSON.stringify(state[field]) !== JSON.stringify(defaultOf(fields[field])));
