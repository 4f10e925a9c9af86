// The dashboard's period: `from` and `to` as local year-month-day texts, 30 days up to today
// by default; the buttons set the last 7, 30 or 90 days.

import { localDateText, localDateTextBefore } from "../shared/localDates";

export interface Period {
  from: string;
  to: string;
}

export const PERIOD_BUTTONS = [7, 30, 90] as const;
const DEFAULT_DAYS = 30;

/** The last `days` days, today included. */
export function lastDays(days: number, today: Date): Period {
  return { from: localDateTextBefore(today, days - 1), to: localDateText(today) };
}

export function defaultPeriod(today: Date): Period {
  return lastDays(DEFAULT_DAYS, today);
}

export function isLastDays(period: Period, days: number, today: Date): boolean {
  const last = lastDays(days, today);
  return period.from === last.from && period.to === last.to;
}
