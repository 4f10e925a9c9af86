// A view's filters, search and sort in the page address, under the view's prefix
// ("board" for the kanban: board_search, board_tags, ...). Every change replaces the
// history entry; a value equal to its default leaves the address.

import { parseAsArrayOf, parseAsString, parseAsStringLiteral, useQueryStates, type Values } from "nuqs";
import { useMemo } from "react";
import { normalizeBoardFilter, type BoardFilter } from "./boardFilter";

export const SORT_ORDERS = ["asc", "desc"] as const;
export const SORT_FIELDS = ["sort", "created_at"] as const;
export type SortOrder = (typeof SORT_ORDERS)[number];
export type SortField = (typeof SORT_FIELDS)[number];

const list = parseAsArrayOf(parseAsString).withDefault([]);

const urlParsers = {
  search: parseAsString.withDefault(""),
  order: parseAsStringLiteral(SORT_ORDERS).withDefault("asc"),
  sort_by: parseAsStringLiteral(SORT_FIELDS).withDefault("sort"),
  responsible: list,
  priority: list,
  status: list,
  tags: list,
  created_by: list,
  from: parseAsString,
  to: parseAsString,
  created_from: parseAsString,
  created_to: parseAsString,
  conclusion_from: parseAsString,
  conclusion_to: parseAsString,
};

export type ViewUrlState = Values<typeof urlParsers>;
export type ViewUrlField = keyof ViewUrlState;
export type ViewUrlPatch = Partial<{ [Field in ViewUrlField]: ViewUrlState[Field] | null }>;

export const URL_FIELDS = Object.keys(urlParsers) as ViewUrlField[];

export const DEFAULT_URL_STATE: ViewUrlState = {
  search: "",
  order: "asc",
  sort_by: "sort",
  responsible: [],
  priority: [],
  status: [],
  tags: [],
  created_by: [],
  from: null,
  to: null,
  created_from: null,
  created_to: null,
  conclusion_from: null,
  conclusion_to: null,
};

/** Every field back to its default. */
export const CLEARED_URL_STATE: ViewUrlPatch = Object.fromEntries(URL_FIELDS.map((field) => [field, null]));

const urlKeysFor = (prefix: string) => Object.fromEntries(URL_FIELDS.map((field) => [field, `${prefix}_${field}`])) as Record<ViewUrlField, string>;

/** The URL state of the view with that prefix, and its setter (a patch; null restores a default). */
export function useViewUrlState(prefix: string) {
  const urlKeys = useMemo(() => urlKeysFor(prefix), [prefix]);
  return useQueryStates(urlParsers, { urlKeys, history: "replace", clearOnDefault: true });
}

/** A stored copy read back; what does not fit a field is left out. */
export function readStoredUrlState(value: unknown): ViewUrlPatch | null {
  if (typeof value !== "object" || value === null || Array.isArray(value)) return null;
  const source = value as Record<string, unknown>;
  const patch: ViewUrlPatch = {};
  const texts = (field: ViewUrlField) => (Array.isArray(source[field]) ? (source[field] as unknown[]).map(String) : []);
  const text = (field: ViewUrlField) => (typeof source[field] === "string" && source[field] !== "" ? (source[field] as string) : null);
  for (const field of ["responsible", "priority", "status", "tags", "created_by"] as const) patch[field] = texts(field);
  for (const field of ["search", "from", "to", "created_from", "created_to", "conclusion_from", "conclusion_to"] as const) patch[field] = text(field);
  patch.order = SORT_ORDERS.find((order) => order === source.order) ?? null;
  patch.sort_by = SORT_FIELDS.find((field) => field === source.sort_by) ?? null;
  return patch;
}

/** The filter the URL state names. */
export const urlFilter = (state: ViewUrlState): BoardFilter =>
  normalizeBoardFilter({
    responsible: state.responsible,
    priority: state.priority,
    tags: state.tags,
    status: state.status,
    created_by: state.created_by,
    duedate_from: state.from,
    duedate_to: state.to,
    created_from: state.created_from,
    created_to: state.created_to,
    conclusion_from: state.conclusion_from,
    conclusion_to: state.conclusion_to,
  });

/** The URL fields that hold a filter, set to it. */
export const filterPatch = (filter: BoardFilter): ViewUrlPatch => ({
  responsible: filter.responsible,
  priority: filter.priority,
  tags: filter.tags,
  status: filter.status,
  created_by: filter.created_by,
  from: filter.duedate_from,
  to: filter.duedate_to,
  created_from: filter.created_from,
  created_to: filter.created_to,
  conclusion_from: filter.conclusion_from,
  conclusion_to: filter.conclusion_to,
});

/** Whether any field differs from its default: the address already names a state for this view. */
export const holdsUrlState = (state: ViewUrlState): boolean =>
  URL_FIELDS.some((field) => JSON.stringify(state[field]) !== JSON.stringify(DEFAULT_URL_STATE[field]));

/** What the kanban clears when it enters an environment with nothing stored: all but the sort and `created_by`. */
export const BOARD_CLEARED_ON_SWITCH: readonly ViewUrlField[] = [
  "search",
  "from",
  "to",
  "created_from",
  "created_to",
  "conclusion_from",
  "conclusion_to",
  "status",
  "responsible",
  "priority",
  "tags",
];
