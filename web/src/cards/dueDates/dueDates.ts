// Reading, writing, labelling and judging due dates. Card dates travel as local
// date-times "yyyy-MM-dd HH:mm:ss" without a zone; older records hold "dd/MM/yyyy".

import { addDays, endOfDay, format, isSameDay, isValid, parseISO, startOfDay } from "date-fns";
import { hasTimeOfDay } from "../../kit/dates/dueDate";

export { hasTimeOfDay };

export type DueDateColour = "green" | "red" | "grey";

export interface DueDateLabel {
  text: string;
  colour: DueDateColour;
}

type Translate = (key: string, fallback: string) => string;

const validOrNull = (date: Date): Date | null => (isValid(date) ? date : null);

/** The day of "dd/MM/yyyy", "yyyy-MM-dd" or "dd-MM-yyyy" (what comes before a blank) at local midnight. */
function parseDayParts(text: string): Date | null {
  const day = text.trim().split(" ")[0];
  let parts = day.split("/");
  if (parts.length !== 3) parts = day.split("-");
  if (parts.length !== 3 || parts.some((part) => !/^\d+$/.test(part))) return null;
  const [year, month, date] = parts[0].length === 4 ? parts : [parts[2], parts[1], parts[0]];
  const result = new Date(Number(year), Number(month) - 1, Number(date));
  const real = result.getFullYear() === Number(year) && result.getMonth() === Number(month) - 1 && result.getDate() === Number(date);
  return real ? result : null;
}

/** The due end a card stores: its end, else its start when the end is null or missing; null when neither is set. */
export function dueEndOrStart<T>(end: T | null | undefined, start: T | null | undefined): T | null {
  return end ?? start ?? null;
}

/** A date text as a date: ISO-8601 (zoneless texts as local times), else a day; null when unreadable. */
export function parseDueDate(text: string | null | undefined): Date | null {
  if (typeof text !== "string" || text.trim() === "") return null;
  return validOrNull(parseISO(text.trim())) ?? parseDayParts(text);
}

/** The text every due date is sent as: "yyyy-MM-dd HH:mm:ss" in local time. */
export const formatDueDate = (date: Date): string => format(date, "yyyy-MM-dd HH:mm:ss");

/** The moment a due date passes: the date itself with a time of day, else the end of its day. */
const dueMoment = (date: Date) => (hasTimeOfDay(date) ? date : endOfDay(date));

/** The server's flag decides when given (also false); else whether the due moment lies before now. */
export function isOverdue(date: Date | null | undefined, serverFlag?: boolean | null): boolean {
  if (serverFlag === true || serverFlag === false) return serverFlag;
  if (!date || !isValid(date)) return false;
  return dueMoment(date).getTime() < Date.now();
}

function dayLabel(date: Date, today: Date, translate: Translate): DueDateLabel {
  const written = format(date, date.getFullYear() === today.getFullYear() ? "dd/MM" : "dd/MM/yy");
  if (isSameDay(date, today)) return { text: translate("today", "Hoje"), colour: "green" };
  if (isSameDay(date, addDays(today, 1))) return { text: translate("tomorrow", "Amanhã"), colour: "green" };
  if (isSameDay(date, addDays(today, -1))) return { text: translate("yesterday", "Ontem"), colour: "red" };
  return { text: written, colour: date > today ? "grey" : "red" };
}

/** The label of a due date ("Hoje 09:00", "15/03", ...) and its colour; null for no date. */
export function dueDateLabel(date: Date | null | undefined, translate: Translate, serverFlag?: boolean | null): DueDateLabel | null {
  if (!date || !isValid(date)) return null;
  const label = dayLabel(date, startOfDay(new Date()), translate);
  const colour = isOverdue(date, serverFlag) ? "red" : label.colour;
  const text = hasTimeOfDay(date) ? `${label.text} ${format(date, "HH:mm")}` : label.text;
  return { text, colour };
}

export const DUE_DATE_COLOUR_CLASSES: Readonly<Record<DueDateColour, string>> = {
  green: "font-medium text-green-600 dark:text-green-500",
  red: "font-medium text-red-600 dark:text-red-500",
  grey: "font-medium text-muted-foreground",
};
