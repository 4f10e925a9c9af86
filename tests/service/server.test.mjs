import { mkdtemp, mkdir, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { startService } from "./server.mjs";

let service;
let workDir;

beforeAll(async () => {
  workDir = await mkdtemp(join(tmpdir(), "standin-"));
  const pageDir = join(workDir, "page");
  await mkdir(join(pageDir, "assets"), { recursive: true });
  await writeFile(join(pageDir, "index.html"), "<!doctype html><div id=root></div>");
  await writeFile(join(pageDir, "assets", "app.js"), "console.log(1)");
  await writeFile(join(workDir, "secret.txt"), "secret");
  service = await startService({ staticDir: pageDir });
});

afterAll(async () => {
  await service?.close();
  await rm(workDir, { recursive: true, force: true });
});

beforeEach(() => fetch(`${service.apiUrl}/__standin/reset`, { method: "POST" }));

function api(path, init = {}) {
  return fetch(`${service.apiUrl}/api${path}`, init);
}

function json(body) {
  return { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify(body) };
}

const bearer = (token) => ({ headers: { Authorization: `Bearer ${token}` } });

describe("session", () => {
  it("signs in with the fixture's account and answers the current user to its token", async () => {
    const signIn = await api("/auth", json({ email: "ana@example.com", password: "senha-de-teste" }));
    expect(signIn.status).toBe(200);
    const session = await signIn.json();
    expect(session).toMatchObject({ user: { id: 1, name: "Ana Souza" }, user_session: { id: 1 }, permissions: [] });
    expect(session.user).not.toHaveProperty("password");

    const me = await (await api("/auth/me", bearer(session.token))).json();
    expect(me).toMatchObject({ id: 1, preferences: { language: "pt_BR" }, presence: { status: "online", dnd: false } });
    expect(me).not.toHaveProperty("password");
  });

  it.each([
    ["a wrong password", () => api("/auth", json({ email: "ana@example.com", password: "x" }))],
    ["an unknown token", () => api("/auth/me", bearer("nope"))],
    ["no token", () => api("/auth/me")],
  ])("refuses %s with 401", async (_case, call) => {
    expect((await call()).status).toBe(401);
  });

  it("answers 404 for a missing device session until one is created", async () => {
    const token = "fixture-token-ana";
    expect((await api("/user-session", bearer(token))).status).toBe(404);
    const created = await (await api("/user-session", { method: "POST", ...bearer(token) })).json();
    const read = await (await api("/user-session", bearer(token))).json();
    expect(read.data.id).toBe(created.data.id);
  });
});

describe("requests and fixtures", () => {
  it("records what reached the API and billing mounts with their headers, but not its own control calls", async () => {
    await api("/auth/me", { headers: { Authorization: "Bearer t", "X-Enterprise-Id": "e-1" } });
    await fetch(`${service.apiUrl}/billing/api/anything?x=1`);
    const { requests } = await (await fetch(`${service.apiUrl}/__standin/requests`)).json();
    expect(requests.map(({ server, method, path, query }) => ({ server, method, path, query }))).toEqual([
      { server: "api", method: "GET", path: "/auth/me", query: {} },
      { server: "billing", method: "GET", path: "/anything", query: { x: "1" } },
    ]);
    expect(requests[0].headers["x-enterprise-id"]).toBe("e-1");
  });

  it("loads a fixture sent over HTTP and refuses one that names an unknown user", async () => {
    const load = (fixture) => fetch(`${service.apiUrl}/__standin/fixtures`, json(fixture));
    expect((await load({ users: [{ id: 2, name: "Bia", email: "bia@example.com" }], tokens: { "t-bia": 2 } })).status).toBe(204);
    expect((await (await api("/auth/me", bearer("t-bia"))).json()).name).toBe("Bia");
    expect((await load({ tokens: { "t-x": 99 } })).status).toBe(422);
  });

  it("answers a preflight for the asking origin with the headers it asked for", async () => {
    const preflight = await api("/auth/me", {
      method: "OPTIONS",
      headers: {
        Origin: "oxapp://localhost",
        "Access-Control-Request-Method": "GET",
        "Access-Control-Request-Headers": "authorization,x-enterprise-id",
      },
    });
    expect(preflight.status).toBe(204);
    expect(preflight.headers.get("access-control-allow-origin")).toBe("oxapp://localhost");
    expect(preflight.headers.get("access-control-allow-credentials")).toBe("true");
    expect(preflight.headers.get("access-control-allow-headers")).toBe("authorization,x-enterprise-id");
  });

  it("answers a malformed JSON body with 400 and an unknown path with 404", async () => {
    const malformed = await api("/auth", { method: "POST", headers: { "Content-Type": "application/json" }, body: "{" });
    expect(malformed.status).toBe(400);
    expect((await api("/nothing-here")).status).toBe(404);
  });
});

describe("the page server", () => {
  it.each([
    ["/assets/app.js", "console.log(1)", "text/javascript"],
    ["/c/1/e/2/k", "<!doctype html><div id=root></div>", "text/html"],
    ["/..%2Fsecret.txt", "<!doctype html><div id=root></div>", "text/html"],
  ])("%s", async (path, body, type) => {
    const answer = await fetch(`${service.pageUrl}${path}`);
    expect(await answer.text()).toBe(body);
    expect(answer.headers.get("content-type")).toContain(type);
  });

  it("listens on loopback only", () => {
    expect(service.apiUrl).toMatch(/^http:\/\/127\.0\.0\.1:\d+$/);
    expect(service.pageUrl).toMatch(/^http:\/\/127\.0\.0\.1:\d+$/);
  });
});
