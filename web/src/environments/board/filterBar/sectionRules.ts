// What picking an entry does in each kind of filter section, the search ranking of the
// user lists, the sort choice and the date presets.

import { format, isAfter } from "date-fns";
import { DATE_RANGE_PRESETS, presetRange, type DateRangePresetKey } from "../../../kit/dates/rangePresets";
import type { SortOption } from "./filterBarTypes";

export const NO_TAGS = "no_tags";
export const NONE = "none";
export const SEARCH_THRESHOLD = 5;

/** The chosen values after picking one in a multi-select. */
export function pickMultiSelect(key: string, chosen: readonly string[], picked: string, optionCount: number, allAsEmpty = false): string[] {
  let next: string[];
  if (key === "tags" && picked === NO_TAGS) next = chosen.includes(NO_TAGS) ? [] : [NO_TAGS];
  else if (chosen.includes(picked)) next = chosen.filter((value) => value !== picked);
  else next = [...chosen.filter((value) => key !== "tags" || value !== NO_TAGS), picked];
  return allAsEmpty && optionCount > 0 && next.length === optionCount ? [] : next;
}

/** The chosen users after picking one in a multi-user select ("none": cards without anybody). */
export function pickMultiUser(chosen: readonly string[], picked: string): string[] {
  if (picked === NONE) return chosen.includes(NONE) ? [] : [NONE];
  const users = chosen.filter((value) => value !== NONE);
  return users.includes(picked) ? users.filter((value) => value !== picked) : [...users, picked];
}

/** The trigger shows the "all" label when nothing or everything is chosen. */
export const showsAllLabel = (chosen: readonly string[], optionCount: number): boolean => chosen.length === 0 || chosen.length === optionCount;

export type RankedEntry = "all" | "none" | "user";

/** How high an entry of a user list ranks for the search text; 0 hides it. */
export function rankEntry(kind: RankedEntry, label: string, text: string): number {
  const query = text.trim().toLocaleLowerCase();
  const name = label.toLocaleLowerCase();
  const starts = name.startsWith(query);
  const contains = name.includes(query);
  if (kind === "all") return query === "" || starts ? 3 : contains ? 2 : 0;
  if (kind === "user") return query === "" || starts ? 2 : contains ? 1 : 0;
  return query === "" ? 1 : starts ? 2 : contains ? 1 : 0;
}

export const FUTURE_PRESETS: readonly DateRangePresetKey[] = ["next_7_days", "next_15_days", "next_30_days", "next_month"];

/** The presets offered; with `disableFuture` those ahead of today are left out. */
export const offeredPresets = (disableFuture = false): DateRangePresetKey[] =>
  DATE_RANGE_PRESETS.map(({ key }) => key).filter((key) => !disableFuture || !FUTURE_PRESETS.includes(key));

const DAY = "yyyy-MM-dd";

/** A preset's bounds as day texts; with `disableFuture` an end after today becomes today. */
export function presetBounds(key: DateRangePresetKey, disableFuture = false, now: Date = new Date()): { from: string; to: string } {
  const range = presetRange(key, now);
  const to = disableFuture && isAfter(range.to, now) ? now : range.to;
  return { from: format(range.from, DAY), to: format(to, DAY) };
}

/** Choosing a preset: its bounds, or nothing when it is already the range's value. */
export function choosePreset(key: DateRangePresetKey, current: { from: string; to: string }, disableFuture = false, now: Date = new Date()): { from: string; to: string } {
  const bounds = presetBounds(key, disableFuture, now);
  return bounds.from === current.from && bounds.to === current.to ? { from: "", to: "" } : bounds;
}

export const defaultSortOptions = (label: string): SortOption[] => [
  { key: "created_at_desc", label: `${label} ↓`, order: "desc", sortBy: "created_at" },
  { key: "created_at_asc", label: `${label} ↑`, order: "asc", sortBy: "created_at" },
];

/** The sort after choosing an option: the active one returns to the view's default. */
export function chooseSort(option: SortOption, current: { order: string; sortBy: string }, defaults: { order?: string; sortBy?: string }) {
  const active = option.order === current.order && option.sortBy === current.sortBy;
  return active ? { order: defaults.order ?? "", sortBy: defaults.sortBy ?? "" } : { order: option.order, sortBy: option.sortBy };
}
