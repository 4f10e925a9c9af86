import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, describe, expect, it } from "vitest";
import { startService } from "./server.mjs";
import { accounts, useStandIn } from "./support/standIn.mjs";

const workDir = mkdtempSync(join(tmpdir(), "standin-"));
const pageDir = join(workDir, "page");
mkdirSync(join(pageDir, "assets"), { recursive: true });
writeFileSync(join(pageDir, "index.html"), "<!doctype html><div id=root></div>");
writeFileSync(join(pageDir, "assets", "app.js"), "console.log(1)");
writeFileSync(join(workDir, "secret.txt"), "secret");

const standIn = useStandIn({ staticDir: pageDir });
const { call } = standIn;

afterAll(() => rmSync(workDir, { recursive: true, force: true }));

describe("session", () => {
  it("signs in with the fixture's account and answers the current user to its token", async () => {
    const signIn = await call("POST", "/auth", { token: null, body: { email: "ana@example.com", password: "senha-de-teste" } });
    expect(signIn.status).toBe(200);
    const session = signIn.body;
    expect(session).toMatchObject({ user: { id: 1, name: "Ana Souza" }, user_session: { id: 1 }, permissions: [] });
    expect(session.user).not.toHaveProperty("password");

    const me = (await call("GET", "/auth/me", { token: session.token })).body;
    expect(me).toMatchObject({ id: 1, preferences: { language: "pt_BR" }, presence: { status: "online", dnd: false } });
    expect(me).not.toHaveProperty("password");
  });

  it.each([
    ["a wrong password", "POST", "/auth", { token: null, body: { email: "ana@example.com", password: "x" } }],
    ["an unknown token", "GET", "/auth/me", { token: "nope" }],
    ["no token", "GET", "/auth/me", { token: null }],
  ])("refuses %s with 401", async (_case, method, path, options) => {
    expect((await call(method, path, options)).status).toBe(401);
  });

  it("answers 404 for a missing device session until one is created", async () => {
    expect((await call("GET", "/user-session")).status).toBe(404);
    const created = (await call("POST", "/user-session")).body;
    const read = (await call("GET", "/user-session")).body;
    expect(read.data.id).toBe(created.data.id);
  });
});

describe("requests and fixtures", () => {
  it("records what reached the API and billing mounts with their headers, but not its own control calls", async () => {
    await call("GET", "/auth/me", { token: "t", enterprise: "e-1" });
    await call("GET", "/anything?x=1", { server: "billing", token: null });
    const { requests } = (await standIn.control("GET", "/requests")).body;
    expect(requests.map(({ server, method, path, query }) => ({ server, method, path, query }))).toEqual([
      { server: "api", method: "GET", path: "/auth/me", query: {} },
      { server: "billing", method: "GET", path: "/anything", query: { x: "1" } },
    ]);
    expect(requests[0].headers["x-enterprise-id"]).toBe("e-1");
  });

  it("loads a fixture sent over HTTP and refuses one that names an unknown user", async () => {
    const load = (fixture) => standIn.control("POST", "/fixtures", fixture);
    expect((await load(accounts({ id: 2, name: "Bia", email: "bia@example.com", token: "t-bia" }))).status).toBe(204);
    expect((await call("GET", "/auth/me", { token: "t-bia" })).body.name).toBe("Bia");
    expect((await load({ tokens: { "t-x": 99 } })).status).toBe(422);
  });

  it("answers a preflight for the asking origin with the headers it asked for", async () => {
    const preflight = await call("OPTIONS", "/auth/me", {
      token: null,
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
    const malformed = await fetch(`${standIn.url}/api/auth`, { method: "POST", headers: { "Content-Type": "application/json" }, body: "{" });
    expect(malformed.status).toBe(400);
    expect((await call("GET", "/nothing-here")).status).toBe(404);
  });
});

describe("the page server", () => {
  it.each([
    ["/assets/app.js", "console.log(1)", "text/javascript"],
    ["/c/1/e/2/k", "<!doctype html><div id=root></div>", "text/html"],
    ["/..%2Fsecret.txt", "<!doctype html><div id=root></div>", "text/html"],
  ])("%s", async (path, body, type) => {
    const answer = await fetch(`${standIn.service.pageUrl}${path}`);
    expect(await answer.text()).toBe(body);
    expect(answer.headers.get("content-type")).toContain(type);
  });

  it("listens on loopback only", () => {
    expect(standIn.url).toMatch(/^http:\/\/127\.0\.0\.1:\d+$/);
    expect(standIn.service.pageUrl).toMatch(/^http:\/\/127\.0\.0\.1:\d+$/);
  });

  it("serves a page built with a port mark with its service's port in the text files only", async () => {
    writeFileSync(join(pageDir, "assets", "settings.js"), 'api("http://127.0.0.1:PORT_MARK/api", "PORT_MARK")');
    writeFileSync(join(pageDir, "assets", "mark.png"), "PORT_MARK");
    const service = await startService({ fixtures: [], staticDir: pageDir, pagePortMark: "PORT_MARK" });
    try {
      const read = async (path) => (await fetch(`${service.pageUrl}${path}`)).text();
      expect(await read("/assets/settings.js")).toBe(`api("http://127.0.0.1:${service.apiPort}/api", "${service.apiPort}")`);
      expect(await read("/assets/mark.png")).toBe("PORT_MARK");
      expect(await read("/assets/app.js")).toBe("console.log(1)");
    } finally {
      await service.close();
    }
  });
});
