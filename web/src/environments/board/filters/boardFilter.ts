// The filter record of every environment view: read from any stored or received shape,
// compared by hash, and combined.

import { isRecord } from "../../../kit/isRecord";

export interface BoardFilter {
  responsible: string[];
  priority: string[];
  tags: string[];
  status: string[];
  created_by: string[];
  duedate_from: string | null;
  duedate_to: string | null;
  created_from: string | null;
  created_to: string | null;
  conclusion_from: string | null;
  conclusion_to: string | null;
}

export const LIST_FIELDS = ["responsible", "priority", "tags", "status", "created_by"] as const;
export const DATE_FIELDS = ["duedate_from", "duedate_to", "created_from", "created_to", "conclusion_from", "conclusion_to"] as const;

export type ListField = (typeof LIST_FIELDS)[number];
export type DateField = (typeof DATE_FIELDS)[number];

export const EMPTY_HASH = "__EMPTY__";

export const emptyBoardFilter = (): BoardFilter => ({
  responsible: [],
  priority: [],
  tags: [],
  status: [],
  created_by: [],
  duedate_from: null,
  duedate_to: null,
  created_from: null,
  created_to: null,
  conclusion_from: null,
  conclusion_to: null,
});

type Loose = Record<string, unknown>;

const recordOf = (value: unknown): Loose | null => (isRecord(value) ? value : null);

function readList(value: unknown): string[] {
  if (value === null || value === undefined || value === "") return [];
  if (Array.isArray(value)) return value.filter((item) => item !== null && item !== undefined).map(String);
  const nested = recordOf(value);
  if (nested) return Array.isArray(nested.values) ? readList(nested.values) : [];
  return [String(value)];
}

const dateText = (value: unknown): string | null => (typeof value === "string" && value !== "" ? value : null);

/** The first nested {from, to} among the names, else the flat fields. */
function readRange(source: Loose, nestedNames: readonly string[], fromField: DateField, toField: DateField): [string | null, string | null] {
  for (const name of nestedNames) {
    const nested = recordOf(source[name]);
    if (nested) return [dateText(nested.from), dateText(nested.to)];
  }
  return [dateText(source[fromField]), dateText(source[toField])];
}

/** Any stored or received filter as a `BoardFilter`; what does not fit is dropped. */
export function normalizeBoardFilter(value: unknown): BoardFilter {
  const source = recordOf(value) ?? {};
  const [duedate_from, duedate_to] = readRange(source, ["duedate", "due_date"], "duedate_from", "duedate_to");
  const [created_from, created_to] = readRange(source, ["createdat", "created", "created_at"], "created_from", "created_to");
  const [conclusion_from, conclusion_to] = readRange(source, ["conclusion"], "conclusion_from", "conclusion_to");
  return {
    responsible: readList(source.responsible),
    priority: readList(source.priority),
    tags: readList(source.tags),
    status: readList(source.status),
    created_by: readList(source.created_by),
    duedate_from,
    duedate_to,
    created_from,
    created_to,
    conclusion_from,
    conclusion_to,
  };
}

export const isEmptyFilter = (filter: BoardFilter): boolean =>
  LIST_FIELDS.every((field) => filter[field].length === 0) && DATE_FIELDS.every((field) => !filter[field]);

const sorted = (list: readonly string[]) => [...list].sort();

export function filterHash(filter: BoardFilter): string {
  if (isEmptyFilter(filter)) return EMPTY_HASH;
  return JSON.stringify({
    r: sorted(filter.responsible),
    p: sorted(filter.priority),
    s: sorted(filter.status),
    t: sorted(filter.tags),
    cb: sorted(filter.created_by),
    df: filter.duedate_from ?? "",
    dt: filter.duedate_to ?? "",
    cf: filter.created_from ?? "",
    ct: filter.created_to ?? "",
    cnf: filter.conclusion_from ?? "",
    cnt: filter.conclusion_to ?? "",
  });
}

export const sameFilter = (a: BoardFilter, b: BoardFilter): boolean => filterHash(a) === filterHash(b);

const union = (lists: readonly (readonly string[])[]): string[] => [...new Set(lists.flat())];

/** Each list the union in order of first appearance; each date the last one set. */
export function mergeFilters(filters: readonly BoardFilter[]): BoardFilter {
  const merged = emptyBoardFilter();
  for (const field of LIST_FIELDS) merged[field] = union(filters.map((filter) => filter[field]));
  for (const field of DATE_FIELDS) merged[field] = filters.reduce<string | null>((date, filter) => filter[field] ?? date, null);
  return merged;
}

/** The filter sent to the server: the base's lists joined with the default's, the base's dates before the default's. */
export function withDefaultFilter(base: BoardFilter, defaultFilter: BoardFilter | null): BoardFilter {
  if (!defaultFilter) return base;
  const merged = mergeFilters([base, defaultFilter]);
  for (const field of DATE_FIELDS) merged[field] = base[field] ?? defaultFilter[field];
  return merged;
}
