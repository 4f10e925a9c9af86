// Dates and times of the console's lists, in the page's language; "—" when absent or unreadable.

import { currentApiLanguage } from "../../core/i18n/userLanguage";

export const NO_VALUE = "—";

function shown(iso: string | null | undefined, options: Intl.DateTimeFormatOptions): string {
  if (!iso) return NO_VALUE;
  const date = new Date(iso);
  if (Number.isNaN(date.getTime())) return NO_VALUE;
  return new Intl.DateTimeFormat(currentApiLanguage(), options).format(date);
}

/** Day, month and year. */
export function dateText(iso: string | null | undefined): string {
  return shown(iso, { day: "2-digit", month: "2-digit", year: "numeric" });
}

/** Day, month, year, hour and minute. */
export function dateTimeText(iso: string | null | undefined): string {
  return shown(iso, { day: "2-digit", month: "2-digit", year: "numeric", hour: "2-digit", minute: "2-digit" });
}
