// The URL fields of the board views that filter by the board filter (the kanban, the
// list and the calendar, each under its own prefix): search, sort, the five lists and
// the three date ranges, and how they map to the filter.

import { parseAsArrayOf, parseAsString, parseAsStringLiteral } from "nuqs";
import { normalizeBoardFilter, type BoardFilter } from "./boardFilter";
import type { UrlPatch, UrlState } from "./viewUrlState";

export const SORT_ORDERS = ["asc", "desc"] as const;
export const SORT_FIELDS = ["sort", "created_at"] as const;
export type SortOrder = (typeof SORT_ORDERS)[number];
export type SortField = (typeof SORT_FIELDS)[number];

const list = parseAsArrayOf(parseAsString).withDefault([]);

export const BOARD_URL_FIELDS = {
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

export type BoardUrlFields = typeof BOARD_URL_FIELDS;
export type BoardUrlState = UrlState<BoardUrlFields>;
export type BoardUrlField = keyof BoardUrlState;
export type BoardUrlPatch = UrlPatch<BoardUrlFields>;

/** The filter the URL state names. */
export const urlFilter = (state: BoardUrlState): BoardFilter =>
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
export const filterPatch = (filter: BoardFilter): BoardUrlPatch => ({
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

/** What the kanban clears when it enters an environment with nothing stored: all but the sort and `created_by`. */
export const BOARD_CLEARED_ON_SWITCH: readonly BoardUrlField[] = [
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
