// The due-date editor's rules: every change passes through `normaliseDueDate`, and typed
// days and times are accepted only when they are real.

import { isAfter, isBefore, isSameDay, isValid, set, startOfDay } from "date-fns";

export interface DueDateValue {
  start: Date;
  end: Date;
}

export interface DueDateOptions {
  hasEnd: boolean;
  includeTime: boolean;
  /** The latest selectable moment. */
  latest?: Date;
}

function earliest(a: Date, b: Date): Date {
  return isAfter(a, b) ? b : a;
}

export function normaliseDueDate(value: DueDateValue, { hasEnd, includeTime, latest }: DueDateOptions): DueDateValue {
  let start = value.start;
  let end = hasEnd ? value.end : value.start;
  if (!includeTime) {
    start = startOfDay(start);
    end = set(end, { hours: 23, minutes: 59, seconds: 0, milliseconds: 0 });
  } else if (isBefore(end, start)) {
    end = start;
  }
  if (latest) {
    start = earliest(start, latest);
    end = earliest(end, latest);
  }
  if (isBefore(end, start)) end = start;
  return { start, end };
}

/** The day typed as "dd/MM/yyyy" (eight digits), at the time of `base`; undefined unless it is a real date. */
export function parseTypedDay(typed: string, base: Date): Date | undefined {
  const digits = typed.replace(/\D/g, "");
  if (digits.length !== 8) return undefined;
  const day = Number(digits.slice(0, 2));
  const month = Number(digits.slice(2, 4));
  const year = Number(digits.slice(4));
  const date = set(base, { year, month: month - 1, date: day });
  if (!isValid(date) || date.getFullYear() !== year || date.getMonth() !== month - 1 || date.getDate() !== day) {
    return undefined;
  }
  return date;
}

/** A typed hour (0-23) or minute (0-59); undefined for anything else. */
export function parseTimePart(typed: string, part: "hours" | "minutes"): number | undefined {
  if (!/^\d{1,2}$/.test(typed.trim())) return undefined;
  const value = Number(typed);
  return value <= (part === "hours" ? 23 : 59) ? value : undefined;
}

/** A time of day was chosen when the hour or the minute is not zero; 00:00 stands for the whole day. */
export function hasTimeOfDay(date: Date): boolean {
  return date.getHours() !== 0 || date.getMinutes() !== 0;
}

/** 00:00 to 23:59: what the editor stores for days chosen without a time. */
const isWholeDays = (start: Date, end: Date) => !hasTimeOfDay(start) && end.getHours() === 23 && end.getMinutes() === 59;

/**
 * The end switch starts on for two different days, the time switch when either end has a
 * time of day (a start at 00:00 with an end at 23:59 has none).
 */
export function initialDueDateSwitches(start?: Date | null, end?: Date | null): { hasEnd: boolean; includeTime: boolean } {
  const timed = Boolean((start && hasTimeOfDay(start)) || (end && hasTimeOfDay(end)));
  return {
    hasEnd: Boolean(start && end && !isSameDay(start, end)),
    includeTime: timed && !(start && end && isWholeDays(start, end)),
  };
}
