// The calendar section's list of calendars.

export function CalendarList() {
  return null;
}
