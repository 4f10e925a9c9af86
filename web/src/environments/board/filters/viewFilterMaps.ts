// Server-side filter settings kept per view key. Older answers carry one filter for the
// kanban, with or without its author.

import { normalizeBoardFilter, type BoardFilter } from "./boardFilter";
import { isRecord } from "../../../kit/isRecord";

export const VIEW_KEYS = ["kanban", "list", "calendar", "grafic"] as const;
export type ViewKey = (typeof VIEW_KEYS)[number];

export interface FilterAuthor {
  id: number | string | null;
  name: string;
}

export interface ViewFilterEntry {
  filter: BoardFilter;
  updated_at: string | null;
  updated_by: FilterAuthor | null;
}

export type ViewFilterMap = Partial<Record<ViewKey, ViewFilterEntry>>;

type Loose = Record<string, unknown>;

const recordOf = (value: unknown): Loose | null => (isRecord(value) ? value : null);

function readAuthor(value: unknown): FilterAuthor | null {
  const author = recordOf(value);
  if (!author) return null;
  const id = typeof author.id === "number" || typeof author.id === "string" ? author.id : null;
  return { id, name: typeof author.name === "string" ? author.name : "" };
}

function readEntry(value: unknown): ViewFilterEntry {
  const entry = recordOf(value) ?? {};
  return {
    filter: normalizeBoardFilter(entry.filter ?? entry.filters),
    updated_at: typeof entry.updated_at === "string" ? entry.updated_at : null,
    updated_by: readAuthor(entry.updated_by),
  };
}

/** An answer (or its `data`) as a per-view map. */
export function readViewFilterMap(answer: unknown): ViewFilterMap {
  const outer = recordOf(answer) ?? {};
  const source = recordOf(outer.data) ?? outer;
  const map: ViewFilterMap = {};
  for (const key of VIEW_KEYS) if (key in source && source[key] !== null) map[key] = readEntry(source[key]);
  if (Object.keys(map).length > 0) return map;
  if ("filter" in source || "filters" in source) return { kanban: readEntry(source) };
  return { kanban: { filter: normalizeBoardFilter(source), updated_at: null, updated_by: null } };
}
