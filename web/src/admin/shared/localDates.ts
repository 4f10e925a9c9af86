// Year-month-day texts of the console, always in local time: a date is never cut from a
// UTC ISO text, which is a day off near midnight.

import { format, subDays } from "date-fns";

const DATE_TEXT = /^(\d{4})-(\d{2})-(\d{2})$/;

export function localDateText(date: Date): string {
  return format(date, "yyyy-MM-dd");
}

export function isDateText(text: string): boolean {
  const match = DATE_TEXT.exec(text);
  if (!match) return false;
  const [, year, month, day] = match.map(Number) as [number, number, number, number];
  const date = new Date(year, month - 1, day);
  return date.getFullYear() === year && date.getMonth() === month - 1 && date.getDate() === day;
}

/** "2026-03-04" → "04/03/2026"; any other text as it is. */
export function dayMonthYear(text: string): string {
  const match = DATE_TEXT.exec(text);
  return match ? `${match[3]}/${match[2]}/${match[1]}` : text;
}

/** "2026-03-04" → "04/03". */
export function dayMonth(text: string): string {
  const match = DATE_TEXT.exec(text);
  return match ? `${match[3]}/${match[2]}` : text;
}

/** The local date `days` before `date`. */
export function localDateTextBefore(date: Date, days: number): string {
  return localDateText(subDays(date, days));
}
