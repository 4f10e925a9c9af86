import { describe, expect, it } from "vitest";
import { normaliseNotificationPreferences } from "./notificationPreferences";

const TIMEZONE = Intl.DateTimeFormat().resolvedOptions().timeZone || "America/Sao_Paulo";
const ALL_DAYS = [0, 1, 2, 3, 4, 5, 6];

describe("notification preferences", () => {
  it("gives every missing field its default", () => {
    expect(normaliseNotificationPreferences(undefined)).toEqual({
      master_enabled: true,
      deliver_desktop: true,
      deliver_mobile: true,
      default_level: "all",
      notify_whatsapp_leads: true,
      dnd: { enabled: false, start: "", end: "", days: ALL_DAYS, timezone: TIMEZONE },
    });
  });

  it("reads 0 and 1 as the server's booleans and keeps a known level", () => {
    expect(
      normaliseNotificationPreferences({ master_enabled: 0, deliver_desktop: false, deliver_mobile: 1, default_level: "mentions" }),
    ).toMatchObject({ master_enabled: false, deliver_desktop: false, deliver_mobile: true, default_level: "mentions" });
    expect(normaliseNotificationPreferences({ default_level: "loud" }).default_level).toBe("all");
  });

  it.each([
    ["a complete schedule", { enabled: true, start: "22:00", end: "07:00", days: [1, 2] }, { enabled: true, days: [1, 2] }],
    ["days out of range or not numbers", { enabled: 1, start: "22:00", end: "07:00", days: [7, -1, null, "3", 2.5, 6] }, { enabled: true, days: [3, 6] }],
    ["no day left", { enabled: true, start: "22:00", end: "07:00", days: [9] }, { enabled: false, days: [] }],
    ["no end", { enabled: true, start: "22:00", days: [1] }, { enabled: false, end: "" }],
    ["switched off", { enabled: false, start: "22:00", end: "07:00" }, { enabled: false, days: ALL_DAYS }],
    ["an empty time zone", { timezone: " " }, { timezone: TIMEZONE }],
  ])("do not disturb with %s", (_case, dnd, expected) => {
    expect(normaliseNotificationPreferences({ dnd }).dnd).toMatchObject(expected);
  });
});
