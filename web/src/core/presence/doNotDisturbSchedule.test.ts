import { describe, expect, it } from "vitest";
import { isDndScheduleActive } from "./doNotDisturbSchedule";

describe("isDndScheduleActive", () => {
  const weekdays = { enabled: true, start: "09:00", end: "18:00", days: [1, 2, 3, 4, 5], timezone: "UTC" };
  const fridayNight = { enabled: true, start: "22:00", end: "07:00", days: [5], timezone: "America/Sao_Paulo" };

  it.each([
    ["a weekday at the start", weekdays, "2024-05-06T09:00:00Z", true],
    ["a weekday at the end", weekdays, "2024-05-06T18:00:00Z", false],
    ["a Sunday", weekdays, "2024-05-05T10:00:00Z", false],
    ["no days", { ...weekdays, days: [] }, "2024-05-06T10:00:00Z", false],
    ["a switched-off schedule", { ...weekdays, enabled: false }, "2024-05-06T10:00:00Z", false],
    ["an unknown zone", { ...weekdays, timezone: "Mars/Base" }, "2024-05-06T10:00:00Z", false],
    ["equal start and end", { ...weekdays, end: "09:00" }, "2024-05-06T09:00:00Z", false],
    ["Friday 23:00 in the night window", fridayNight, "2024-05-11T02:00:00Z", true],
    ["Saturday 06:59 in the night window", fridayNight, "2024-05-11T09:59:00Z", true],
    ["Saturday 22:00 in the night window", fridayNight, "2024-05-12T01:00:00Z", false],
    ["Friday 06:00 in the night window", fridayNight, "2024-05-10T09:00:00Z", false],
  ])("on %s", (_case, schedule, now, active) => {
    expect(isDndScheduleActive(schedule, new Date(now))).toBe(active);
  });
});
