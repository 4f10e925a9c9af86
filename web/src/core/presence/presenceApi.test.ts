import { waitFor } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { scriptApi } from "../enterprise/testing";
import { isUuid } from "../uuid";
import { CONNECTION_ID_KEY } from "./connectionId";
import { sendDisconnect, sendHeartbeat } from "./presenceApi";

describe("the connection id", () => {
  it("is a uuid that a reload keeps and a new tab does not", async () => {
    const first = (await import("./connectionId")).getConnectionId();
    expect(isUuid(first)).toBe(true);
    vi.resetModules();
    expect((await import("./connectionId")).getConnectionId()).toBe(first);
    window.sessionStorage.removeItem(CONNECTION_ID_KEY);
    expect((await import("./connectionId")).getConnectionId()).not.toBe(first);
  });
});

describe("presence calls", () => {
  it("sends the heartbeat as web with the tab's connection id, and ignores its failure", async () => {
    const calls = scriptApi({ "POST /presence/heartbeat": () => new Response(null, { status: 500 }) });
    sendHeartbeat("idle");
    await waitFor(() => expect(calls).toHaveLength(1));
    expect(calls[0].body).toEqual({ connection_id: window.sessionStorage.getItem(CONNECTION_ID_KEY), device: "web", state: "idle" });
  });

  it.each([
    ["with the stored token", "token-ana", "Bearer token-ana"],
    ["without a token", null, null],
  ])("sends the disconnect %s", async (_case, token, authorization) => {
    if (token) window.localStorage.setItem("token", token);
    const calls = scriptApi({});
    sendDisconnect();
    await waitFor(() => expect(calls).toHaveLength(1));
    expect(calls[0]).toMatchObject({ method: "POST", path: "/presence/disconnect", body: { connection_id: expect.any(String) } });
    expect(calls[0].headers.get("content-type")).toBe("application/json");
    expect(calls[0].headers.get("authorization")).toBe(authorization);
  });
});
