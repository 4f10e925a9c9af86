// Whether the user's do-not-disturb schedule covers the current moment, on the clock of
// the schedule's time zone. A window whose end is before its start passes midnight and
// belongs to the day it starts on.

import type { DoNotDisturb } from "../session/notificationPreferences";

const WEEKDAYS = ["Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"];
const CLOCK_TIME = /^(\d{1,2}):(\d{2})$/;

function minutesOf(time: string): number | null {
  const match = CLOCK_TIME.exec(time.trim());
  return match ? Number(match[1]) * 60 + Number(match[2]) : null;
}

/** Week day (0 = Sunday) and minute of the day in the zone, or null for an unknown zone. */
function clockIn(timeZone: string, now: Date): { day: number; minute: number } | null {
  let parts: Intl.DateTimeFormatPart[];
  try {
    parts = new Intl.DateTimeFormat("en-US", {
      timeZone: timeZone || undefined,
      weekday: "short",
      hour: "2-digit",
      minute: "2-digit",
      hourCycle: "h23",
    }).formatToParts(now);
  } catch {
    return null;
  }
  const part = (type: Intl.DateTimeFormatPartTypes) => parts.find((entry) => entry.type === type)?.value;
  const weekday = part("weekday");
  const hour = Number(part("hour"));
  const minute = Number(part("minute"));
  if (weekday === undefined || !Number.isInteger(hour) || !Number.isInteger(minute)) return null;
  return { day: WEEKDAYS.indexOf(weekday), minute: (hour % 24) * 60 + minute };
}

export function isDndScheduleActive(schedule: DoNotDisturb | null | undefined, now: Date = new Date()): boolean {
  if (!schedule?.enabled || schedule.days.length === 0 || !schedule.start || !schedule.end) return false;
  const clock = clockIn(schedule.timezone, now);
  const start = minutesOf(schedule.start);
  const end = minutesOf(schedule.end);
  if (clock === null || start === null || end === null) return false;
  const { day, minute } = clock;
  if (start <= end) return start <= minute && minute < end && schedule.days.includes(day);
  const yesterday = (day + 6) % 7;
  return (minute >= start && schedule.days.includes(day)) || (minute < end && schedule.days.includes(yesterday));
}
