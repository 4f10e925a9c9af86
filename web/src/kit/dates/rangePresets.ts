// Named date ranges of the range picker. Weeks start on Sunday; every range runs from the
// start of its first day to the end of its last.

import {
  addDays,
  addMonths,
  endOfDay,
  endOfMonth,
  endOfWeek,
  endOfYear,
  isSameDay,
  startOfDay,
  startOfMonth,
  startOfWeek,
  startOfYear,
  subDays,
  subMonths,
} from "date-fns";

export interface DateRange {
  from: Date;
  to: Date;
}

export const DATE_RANGE_PRESETS = [
  { key: "today", label: "Hoje" },
  { key: "yesterday", label: "Ontem" },
  { key: "this_week", label: "Esta semana" },
  { key: "last_week", label: "Semana passada" },
  { key: "last_7_days", label: "Últimos 7 dias" },
  { key: "last_15_days", label: "Últimos 15 dias" },
  { key: "last_30_days", label: "Últimos 30 dias" },
  { key: "next_7_days", label: "Próximos 7 dias" },
  { key: "next_15_days", label: "Próximos 15 dias" },
  { key: "next_30_days", label: "Próximos 30 dias" },
  { key: "this_month", label: "Este mês" },
  { key: "last_month", label: "Mês passado" },
  { key: "next_month", label: "Próximo mês" },
  { key: "this_year", label: "Este ano" },
] as const;

export type DateRangePresetKey = (typeof DATE_RANGE_PRESETS)[number]["key"];

const WEEK = { weekStartsOn: 0 } as const;

function days(first: Date, last: Date): DateRange {
  return { from: startOfDay(first), to: endOfDay(last) };
}

export function presetRange(key: DateRangePresetKey, now: Date = new Date()): DateRange {
  switch (key) {
    case "today":
      return days(now, now);
    case "yesterday":
      return days(subDays(now, 1), subDays(now, 1));
    case "this_week":
      return days(startOfWeek(now, WEEK), endOfWeek(now, WEEK));
    case "last_week": {
      const lastWeek = subDays(startOfWeek(now, WEEK), 1);
      return days(startOfWeek(lastWeek, WEEK), endOfWeek(lastWeek, WEEK));
    }
    case "last_7_days":
      return days(subDays(now, 6), now);
    case "last_15_days":
      return days(subDays(now, 14), now);
    case "last_30_days":
      return days(subDays(now, 29), now);
    case "next_7_days":
      return days(now, addDays(now, 6));
    case "next_15_days":
      return days(now, addDays(now, 14));
    case "next_30_days":
      return days(now, addDays(now, 29));
    case "this_month":
      return days(startOfMonth(now), endOfMonth(now));
    case "last_month":
      return days(startOfMonth(subMonths(now, 1)), endOfMonth(subMonths(now, 1)));
    case "next_month":
      return days(startOfMonth(addMonths(now, 1)), endOfMonth(addMonths(now, 1)));
    case "this_year":
      return days(startOfYear(now), endOfYear(now));
  }
}

/** The preset whose days are exactly those of the range, if any. */
export function presetOfRange(range: DateRange, now: Date = new Date()): DateRangePresetKey | undefined {
  return DATE_RANGE_PRESETS.find(({ key }) => {
    const preset = presetRange(key, now);
    return isSameDay(preset.from, range.from) && isSameDay(preset.to, range.to);
  })?.key;
}
