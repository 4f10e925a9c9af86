import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { startService } from "./server.mjs";

let service;

beforeAll(async () => {
  service = await startService();
});

afterAll(() => service?.close());

beforeEach(() => fetch(`${service.apiUrl}/__standin/reset`, { method: "POST" }));

const ANA = { Authorization: "Bearer fixture-token-ana" };

function api(path, init = {}) {
  return fetch(`${service.apiUrl}/api${path}`, init);
}

function post(path, body, headers = ANA) {
  return api(path, {
    method: "POST",
    headers: { ...headers, "Content-Type": "application/json" },
    body: JSON.stringify(body),
  });
}

describe("language and theme", () => {
  it("answers the fixture's preferences, and a saved one to the user's other calls", async () => {
    expect(await (await api("/user-language", { headers: ANA })).json()).toEqual({ language: "pt_BR" });
    expect(await (await api("/user-theme", { headers: ANA })).json()).toEqual({ desktop_theme: "light" });

    expect((await post("/user-language", { language: "en" })).status).toBe(200);
    expect((await post("/user-theme", { theme: "dark" })).status).toBe(200);

    expect(await (await api("/user-language", { headers: ANA })).json()).toEqual({ language: "en" });
    expect(await (await api("/auth/me", { headers: ANA })).json()).toMatchObject({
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
    expect((await api(path)).status).toBe(401);
    expect((await post(path, {}, {})).status).toBe(401);
  });
});
