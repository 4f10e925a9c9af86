import { format } from "date-fns";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { dueDateLabel, dueEndOrStart, formatDueDate, isOverdue, parseDueDate } from "./dueDates";

// São Paulo is UTC-3: a day read as UTC midnight would show as the evening before.
const originalZone = process.env.TZ;
beforeAll(() => {
  process.env.TZ = "America/Sao_Paulo";
});
afterAll(() => {
  process.env.TZ = originalZone;
});

const local = (date: Date | null) => (date ? format(date, "yyyy-MM-dd HH:mm:ss") : null);
const translate = (_key: string, fallback: string) => fallback;

describe("dueEndOrStart", () => {
  const start = "2026-03-10 09:00:00";
  const end = "2026-03-12 18:00:00";
  it.each([
    [end, start, end],
    [null, start, start],
    [undefined, start, start],
    ["", start, ""],
    [null, null, null],
    [undefined, undefined, null],
    [end, null, end],
  ])("end %j with start %j stores %j", (given, from, expected) => {
    expect(dueEndOrStart(given, from)).toBe(expected);
  });
});

describe("parseDueDate", () => {
  it.each([
    ["15/03/2025", "2025-03-15 00:00:00"],
    ["2025-03-15", "2025-03-15 00:00:00"],
    ["2025-03-15 10:30:00", "2025-03-15 10:30:00"],
    ["2025-03-15T10:00:00Z", "2025-03-15 07:00:00"],
    ["15-03-2025", "2025-03-15 00:00:00"],
    ["15/03/2025 10:30", "2025-03-15 00:00:00"],
    ["15.03.2025", null],
    ["31/02/2025", null],
    ["amanhã", null],
    ["", null],
    [null, null],
    [undefined, null],
  ])("reads %j as %j in local time", (text, expected) => expect(local(parseDueDate(text))).toBe(expected));

  it("writes what it reads back as the same local text", () => {
    expect(formatDueDate(parseDueDate("2025-03-15 10:30:00") as Date)).toBe("2025-03-15 10:30:00");
  });
});

describe("overdue and the label, on the clock of 10/03/2026 12:00", () => {
  beforeEach(() => {
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(new Date(2026, 2, 10, 12, 0));
  });
  afterEach(() => vi.useRealTimers());

  it.each([
    ["today at 09:00, passed", "2026-03-10 09:00:00", undefined, true],
    ["today at 18:00", "2026-03-10 18:00:00", undefined, false],
    ["today without time, until 23:59:59.999", "2026-03-10 00:00:00", undefined, false],
    ["yesterday without time", "2026-03-09 00:00:00", undefined, true],
    ["passed, but the server says no", "2026-03-10 09:00:00", false, false],
    ["next week, but the server says yes", "2026-03-17 00:00:00", true, true],
    ["no date", null, undefined, false],
    ["no date, the server's flag wins", null, true, true],
  ])("%s", (_, text, flag, expected) => expect(isOverdue(parseDueDate(text), flag)).toBe(expected));

  it("is overdue for a day without time only after the day has ended", () => {
    const day = parseDueDate("2026-03-10") as Date;
    vi.setSystemTime(new Date(2026, 2, 10, 23, 59, 59, 999));
    expect(isOverdue(day)).toBe(false);
    vi.setSystemTime(new Date(2026, 2, 11, 0, 0, 0, 0));
    expect(isOverdue(day)).toBe(true);
  });

  it.each([
    ["today at 18:00", "2026-03-10 18:00:00", undefined, { text: "Hoje 18:00", colour: "green" }],
    ["today at 09:00, passed", "2026-03-10 09:00:00", undefined, { text: "Hoje 09:00", colour: "red" }],
    ["today at 09:00 with the server's false", "2026-03-10 09:00:00", false, { text: "Hoje 09:00", colour: "green" }],
    ["today without time", "2026-03-10 00:00:00", undefined, { text: "Hoje", colour: "green" }],
    ["tomorrow", "2026-03-11", undefined, { text: "Amanhã", colour: "green" }],
    ["yesterday", "2026-03-09", undefined, { text: "Ontem", colour: "red" }],
    ["a later day this year", "2026-03-15", undefined, { text: "15/03", colour: "grey" }],
    ["a later day with the server's true", "2026-03-17", true, { text: "17/03", colour: "red" }],
    ["an earlier day", "2026-03-01 08:30:00", undefined, { text: "01/03 08:30", colour: "red" }],
    ["another year", "2025-03-15", undefined, { text: "15/03/25", colour: "red" }],
    ["a later year", "2027-03-15", undefined, { text: "15/03/27", colour: "grey" }],
  ])("labels %s", (_, text, flag, expected) => expect(dueDateLabel(parseDueDate(text), translate, flag)).toEqual(expected));

  it("gives no label for an unreadable date", () => {
    expect(dueDateLabel(parseDueDate("15.03.2025"), translate)).toBeNull();
  });
});
