// The address of a tab switch: the URL filters of the view being left are kept in session
// storage ("view-filters:<view id>"), every registered view's filters leave the address,
// and those kept for the view being opened come back. Other parameters stay; the caller
// navigates to the target's route with the query.

import { isRecord } from "../../kit/isRecord";
import { readSessionJson, writeSession } from "../../kit/storage";
import type { EnvironmentViewType } from "../records/boardRecords";
import { VIEW_KINDS } from "./viewPages";

/** A saved view on either side of the switch. */
export interface SwitchedView {
  id: number | string;
  type: EnvironmentViewType;
}

const PREFIXES = VIEW_KINDS.flatMap((kind) => (kind.filterPrefix ? [kind.filterPrefix] : []));

const prefixOf = (view: SwitchedView | null) => (view && VIEW_KINDS.find((kind) => kind.type === view.type)?.filterPrefix) ?? null;

export const keptFiltersKey = (viewId: number | string) => `view-filters:${viewId}`;

function keepFilters(query: URLSearchParams, view: SwitchedView, prefix: string): void {
  const kept = Object.fromEntries([...query.entries()].filter(([key]) => key.startsWith(prefix)));
  writeSession(keptFiltersKey(view.id), JSON.stringify(kept));
}

function keptFilters(view: SwitchedView, prefix: string): [string, string][] {
  const kept = readSessionJson(keptFiltersKey(view.id));
  if (!isRecord(kept)) return [];
  return Object.entries(kept).filter((entry): entry is [string, string] => entry[0].startsWith(prefix) && typeof entry[1] === "string");
}

/** The query that opens `target` from `query` while `leaving` is shown; null stands for a tab without a view (the inbox). */
export function tabSwitchQuery(query: URLSearchParams, leaving: SwitchedView | null, target: SwitchedView | null): URLSearchParams {
  const leavingPrefix = prefixOf(leaving);
  if (leaving && leavingPrefix) keepFilters(query, leaving, leavingPrefix);
  const next = new URLSearchParams([...query.entries()].filter(([key]) => !PREFIXES.some((prefix) => key.startsWith(prefix))));
  const targetPrefix = prefixOf(target);
  if (target && targetPrefix) for (const [key, value] of keptFilters(target, targetPrefix)) next.append(key, value);
  return next;
}
