import { format } from "date-fns";
import { describe, expect, it } from "vitest";
import { initialDueDateSwitches, normaliseDueDate, parseTimePart, parseTypedDay } from "./dueDate";

const at = (text: string) => new Date(text.replace(" ", "T"));
const show = ({ start, end }: { start: Date; end: Date }) => [format(start, "yyyy-MM-dd HH:mm"), format(end, "yyyy-MM-dd HH:mm")];

describe("normaliseDueDate", () => {
  it.each([
    ["without a range the end is the start", "2025-03-10 09:00", "2025-03-12 18:00", { hasEnd: false, includeTime: true }, undefined, ["2025-03-10 09:00", "2025-03-10 09:00"]],
    ["without time the days run 00:00 to 23:59", "2025-03-10 09:00", "2025-03-12 18:00", { hasEnd: true, includeTime: false }, undefined, ["2025-03-10 00:00", "2025-03-12 23:59"]],
    ["a single day without time", "2025-03-10 09:00", "2025-03-10 09:00", { hasEnd: false, includeTime: false }, undefined, ["2025-03-10 00:00", "2025-03-10 23:59"]],
    ["with time an end before the start becomes the start", "2025-03-10 09:00", "2025-03-10 08:00", { hasEnd: true, includeTime: true }, undefined, ["2025-03-10 09:00", "2025-03-10 09:00"]],
    ["both are clamped to the latest date", "2025-03-10 09:00", "2025-03-20 09:00", { hasEnd: true, includeTime: true }, "2025-03-15 12:00", ["2025-03-10 09:00", "2025-03-15 12:00"]],
    ["a clamped start drags the end along", "2025-03-18 09:00", "2025-03-20 09:00", { hasEnd: true, includeTime: true }, "2025-03-15 12:00", ["2025-03-15 12:00", "2025-03-15 12:00"]],
    ["the day's end is clamped too", "2025-03-15 09:00", "2025-03-15 09:00", { hasEnd: false, includeTime: false }, "2025-03-15 12:00", ["2025-03-15 00:00", "2025-03-15 12:00"]],
  ])("%s", (_, start, end, switches, latest, expected) => {
    expect(show(normaliseDueDate({ start: at(start), end: at(end) }, { ...switches, latest: latest ? at(latest) : undefined }))).toEqual(expected);
  });
});

describe("typed values", () => {
  const base = at("2025-03-10 14:30");

  it.each([
    ["31/02/2025", undefined],
    ["29/02/2024", "2024-02-29 14:30"],
    ["29/02/2025", undefined],
    ["15/13/2025", undefined],
    ["00/01/2025", undefined],
    ["01/01/2026", "2026-01-01 14:30"],
    ["1/1/2026", undefined],
  ])("day %s gives %j, keeping the time", (typed, expected) => {
    const day = parseTypedDay(typed, base);
    expect(day && format(day, "yyyy-MM-dd HH:mm")).toBe(expected);
  });

  it.each([
    ["23", "hours", 23],
    ["24", "hours", undefined],
    ["59", "minutes", 59],
    ["60", "minutes", undefined],
    ["7", "minutes", 7],
    ["-1", "hours", undefined],
    ["ab", "hours", undefined],
  ] as const)("%s as %s gives %j", (typed, part, expected) => expect(parseTimePart(typed, part)).toBe(expected));
});

it.each([
  ["nothing", null, null, { hasEnd: false, includeTime: false }],
  ["a whole day", at("2025-03-10 00:00"), at("2025-03-10 00:00"), { hasEnd: false, includeTime: false }],
  ["two days", at("2025-03-10 00:00"), at("2025-03-11 00:00"), { hasEnd: true, includeTime: false }],
  ["a time of day", at("2025-03-10 09:15"), at("2025-03-10 09:15"), { hasEnd: false, includeTime: true }],
  ["an end with a time", at("2025-03-10 00:00"), at("2025-03-12 18:00"), { hasEnd: true, includeTime: true }],
  ["a day saved without time (00:00 to 23:59)", at("2025-03-10 00:00"), at("2025-03-10 23:59"), { hasEnd: false, includeTime: false }],
  ["days saved without time", at("2025-03-10 00:00"), at("2025-03-12 23:59"), { hasEnd: true, includeTime: false }],
  ["a start with a time and an end at 23:59", at("2025-03-10 09:00"), at("2025-03-10 23:59"), { hasEnd: false, includeTime: true }],
])("the switches for %s", (_, start, end, switches) => expect(initialDueDateSwitches(start, end)).toEqual(switches));
