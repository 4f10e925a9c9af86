import { format } from "date-fns";
import { expect, it } from "vitest";
import { DATE_RANGE_PRESETS, presetOfRange, presetRange, type DateRangePresetKey } from "./rangePresets";

// Wednesday, 12 March 2025, mid-morning.
const NOW = new Date(2025, 2, 12, 10, 30);
const stamp = (date: Date) => format(date, "yyyy-MM-dd HH:mm:ss.SSS");

it.each<[DateRangePresetKey, string, string]>([
  ["today", "2025-03-12", "2025-03-12"],
  ["yesterday", "2025-03-11", "2025-03-11"],
  ["this_week", "2025-03-09", "2025-03-15"],
  ["last_week", "2025-03-02", "2025-03-08"],
  ["last_7_days", "2025-03-06", "2025-03-12"],
  ["last_15_days", "2025-02-26", "2025-03-12"],
  ["last_30_days", "2025-02-11", "2025-03-12"],
  ["next_7_days", "2025-03-12", "2025-03-18"],
  ["next_15_days", "2025-03-12", "2025-03-26"],
  ["next_30_days", "2025-03-12", "2025-04-10"],
  ["this_month", "2025-03-01", "2025-03-31"],
  ["last_month", "2025-02-01", "2025-02-28"],
  ["next_month", "2025-04-01", "2025-04-30"],
  ["this_year", "2025-01-01", "2025-12-31"],
])("%s runs from %s to %s, start of day to end of day", (key, from, to) => {
  const range = presetRange(key, NOW);
  expect([stamp(range.from), stamp(range.to)]).toEqual([`${from} 00:00:00.000`, `${to} 23:59:59.999`]);
});

it("covers every preset of the list", () => {
  expect(DATE_RANGE_PRESETS.map(({ key }) => presetOfRange(presetRange(key, NOW), NOW))).toEqual(
    DATE_RANGE_PRESETS.map(({ key }) => key),
  );
});

it("names no preset for other ranges", () => {
  expect(presetOfRange({ from: new Date(2025, 2, 1), to: new Date(2025, 2, 20) }, NOW)).toBeUndefined();
});

it("starts a week on Sunday even on a Sunday", () => {
  const sunday = new Date(2025, 2, 16, 8);
  expect(format(presetRange("this_week", sunday).from, "yyyy-MM-dd")).toBe("2025-03-16");
  expect(format(presetRange("last_week", sunday).from, "yyyy-MM-dd")).toBe("2025-03-09");
});
