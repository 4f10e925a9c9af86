import { describe, expect, it } from "vitest";
import { ACME, BETA, useStandIn } from "./support/standIn.mjs";

const standIn = useStandIn();

const get = (path, token) => standIn.call("GET", path, { token });
const post = (path, body, token) => standIn.call("POST", path, { body, token });

describe("language and theme", () => {
  it("answers the fixture's preferences, and a saved one to the user's other calls", async () => {
    expect((await get("/user-language")).body).toEqual({ language: "pt_BR" });
    expect((await get("/user-theme")).body).toEqual({ desktop_theme: "light" });

    expect((await post("/user-language", { language: "en" })).status).toBe(200);
    expect((await post("/user-theme", { theme: "dark" })).status).toBe(200);

    expect((await get("/user-language")).body).toEqual({ language: "en" });
    expect((await get("/auth/me")).body).toMatchObject({
      preferences: { language: "en", desktop_theme: "dark" },
    });
  });

  it.each([
    ["/user-language", { language: "" }],
    ["/user-language", { language: 7 }],
    ["/user-theme", { theme: "blue" }],
  ])("refuses %s with %j", async (path, body) => {
    expect((await post(path, body)).status).toBe(422);
  });

  it.each(["/user-language", "/user-theme"])("refuses %s without a session", async (path) => {
    expect((await get(path, null)).status).toBe(401);
    expect((await post(path, {}, null)).status).toBe(401);
  });
});

describe("notification preferences", () => {
  const put = (path, body, enterprise = ACME) => standIn.call("PUT", path, { body, enterprise });

  it("keeps a saved part of the record, the schedule merged field by field, and snoozes the reminder", async () => {
    expect((await get("/user-preferences")).body.data.notifications).toEqual({});
    await post("/user-preferences", { notifications: { deliver_desktop: false, dnd: { start: "22:00", end: "07:00" } } });
    await post("/user-preferences", { notifications: { dnd: { enabled: true } } });
    expect((await get("/user-preferences")).body.data.notifications).toEqual({
      deliver_desktop: false,
      dnd: { start: "22:00", end: "07:00", enabled: true },
    });
    expect((await post("/user-preferences/snooze-reminder", {})).status).toBe(200);
    expect((await post("/user-preferences", { notifications: "off" })).status).toBe(422);
  });

  it("pages the user's chats with their levels, a level set by the user included", async () => {
    expect((await put("/chats/15/notification-level", { level: "mentions" })).status).toBe(200);
    const first = (await get("/user-preferences?channels_page=1&channels_per_page=2")).body.data.channels;
    expect(first.meta).toEqual({ current_page: 1, last_page: 3, per_page: 2, total: 5 });
    expect(first.data.map((chat) => [chat.id, chat.notification_level])).toEqual([[12, "all"], [13, "mentions"]]);
    const last = (await get("/user-preferences?channels_page=3&channels_per_page=2")).body.data.channels;
    expect(last.data.map((chat) => [chat.id, chat.notification_level])).toEqual([[16, "all"]]);
    const second = (await get("/user-preferences?channels_page=2&channels_per_page=2")).body.data.channels;
    expect(second.data.map((chat) => [chat.id, chat.notification_level])).toEqual([[14, "all"], [15, "mentions"]]);
  });

  it.each([
    [{ level: "some" }, ACME, 422],
    [{}, ACME, 422],
    [{ level: "none" }, BETA, 404],
  ])("refuses the level %j in %s with %i", async (body, enterprise, status) => {
    expect((await put("/chats/12/notification-level", body, enterprise)).status).toBe(status);
  });
});
