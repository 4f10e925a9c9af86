// The tasks section's entries: which address parameters each one sets and removes, when it
// is the active one, and the counts read from the four count lists.

import type { MyTasksFilter } from "../../../cards/myTaskLists";

export type CountKey = "all" | "private" | "overdue" | "noDue";

/** The lists whose open-task counts the section shows. */
export const COUNT_FILTERS: Record<CountKey, MyTasksFilter> = {
  all: {},
  private: { private_tasks: "private" },
  overdue: { expired: "yes" },
  noDue: { upcoming: "no" },
};

export type Counts = Partial<Record<CountKey, number>>;

export interface TaskEntry {
  id: "all" | "private" | "public" | "on_time" | "overdue" | "no_due";
  label: [key: string, fallback: string];
  /** The parameters it writes; an empty value removes one. */
  changes: Record<string, string>;
  isActive: (query: URLSearchParams) => boolean;
  count: (counts: Counts) => number | undefined;
}

const difference = (total: number | undefined, part: number | undefined) => (total === undefined || part === undefined ? undefined : Math.max(0, total - part));

export const VISIBILITY_ENTRIES: readonly TaskEntry[] = [
  { id: "all", label: ["my_tasks.sidebar.all", "Todas as tarefas"], changes: { inbox_private: "" }, isActive: (q) => !q.get("inbox_private"), count: (c) => c.all },
  {
    id: "private",
    label: ["my_tasks.sidebar.private", "Tarefas privadas"],
    changes: { inbox_private: "private" },
    isActive: (q) => q.get("inbox_private") === "private",
    count: (c) => c.private,
  },
  {
    id: "public",
    label: ["my_tasks.sidebar.public", "Tarefas públicas"],
    changes: { inbox_private: "public" },
    isActive: (q) => q.get("inbox_private") === "public",
    count: (c) => difference(c.all, c.private),
  },
];

export const SCHEDULE_ENTRIES: readonly TaskEntry[] = [
  {
    id: "on_time",
    label: ["my_tasks.sidebar.on_time", "Tarefas no prazo"],
    changes: { expired: "no", upcoming: "" },
    isActive: (q) => q.get("expired") === "no",
    count: (c) => difference(c.all, c.overdue),
  },
  {
    id: "overdue",
    label: ["my_tasks.sidebar.overdue", "Tarefas atrasadas"],
    changes: { expired: "yes", upcoming: "" },
    isActive: (q) => q.get("expired") === "yes",
    count: (c) => c.overdue,
  },
  {
    id: "no_due",
    label: ["my_tasks.sidebar.no_due", "Tarefas sem prazo"],
    changes: { upcoming: "no", expired: "" },
    isActive: (q) => q.get("upcoming") === "no",
    count: (c) => c.noDue,
  },
];

/** The current query with an entry's changes applied; every other parameter stays. */
export function applyEntry(search: string, entry: TaskEntry): string {
  const query = new URLSearchParams(search);
  for (const [name, value] of Object.entries(entry.changes)) {
    if (value) query.set(name, value);
    else query.delete(name);
  }
  const text = query.toString();
  return text ? `?${text}` : "";
}
