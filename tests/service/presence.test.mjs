import { describe, expect, it, vi } from "vitest";
import { accounts, BRUNO_TOKEN, useStandIn } from "./support/standIn.mjs";

const standIn = useStandIn();
const TAB = "6f1c2a8e-1b2d-4c3e-9f4a-5b6c7d8e9f01";
const OTHER_TAB = "7a2d3b9f-2c3e-4d4f-8a5b-6c7d8e9f0a12";

const beat = (body, token) => standIn.call("POST", "/presence/heartbeat", { body, token });
const snapshot = async () => (await standIn.call("GET", "/presence/enterprise/3")).body.users;

describe("presence", () => {
  it.each([
    ["a connection id that is no uuid", { connection_id: "tab-1", device: "web", state: "active" }],
    ["an unknown device", { connection_id: TAB, device: "phone", state: "active" }],
    ["an unknown state", { connection_id: TAB, device: "web", state: "asleep" }],
    ["no body", undefined],
  ])("refuses a heartbeat with %s", async (_case, body) => {
    expect((await beat(body)).status).toBe(422);
  });

  it("derives the snapshot from the connections: none offline, all idle away, else online", async () => {
    expect(await snapshot()).toEqual([{ user_id: 1, status: "offline", away_type: null }]);
    await beat({ connection_id: TAB, device: "web", state: "idle" });
    await beat({ connection_id: OTHER_TAB, device: "desktop", state: "active" });
    expect(await snapshot()).toEqual([{ user_id: 1, status: "online", away_type: null }]);
    await standIn.call("POST", "/presence/disconnect", { body: { connection_id: OTHER_TAB } });
    expect(await snapshot()).toEqual([{ user_id: 1, status: "away", away_type: "idle" }]);
    await standIn.call("POST", "/presence/disconnect", { body: { connection_id: TAB } });
    expect(await snapshot()).toEqual([{ user_id: 1, status: "offline", away_type: null }]);
  });

  it("lists only that enterprise's members, to its members only", async () => {
    await standIn.control("POST", "/fixtures", accounts({ id: 2, name: "Bruno", token: BRUNO_TOKEN }));
    expect((await standIn.call("GET", "/presence/enterprise/3", { token: BRUNO_TOKEN })).status).toBe(403);
    expect((await standIn.call("GET", "/presence/enterprise/99")).status).toBe(404);
    expect((await snapshot()).map((user) => user.user_id)).toEqual([1]);
  });

  it("stores the user's dnd and publishes it on the user's channel", async () => {
    const publish = vi.spyOn(standIn.service.realtime, "publish");
    expect((await standIn.call("POST", "/presence/dnd", { body: { dnd: "yes" } })).status).toBe(422);
    expect((await standIn.call("POST", "/presence/dnd", { body: { dnd: true } })).status).toBe(200);
    expect(publish).toHaveBeenCalledWith({
      channels: ["private-dev.user.1"],
      name: "presence.updated",
      data: { status: "offline", away_type: null, dnd: true },
    });
    expect((await standIn.call("GET", "/auth/me")).body.presence).toMatchObject({ dnd: true });
  });
});
