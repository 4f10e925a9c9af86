import type { Page, Route } from "playwright-core";
import { beforeEach, describe, expect, it } from "vitest";
import { ACME } from "./support/fixtures";
import { usePage } from "./support/pages";
import { ANA, signIn, writeStorages, type Account, type Storages } from "./support/session";
import { useStandInAndBrowser } from "./support/suite";

const TABLES = ["/locales/pt-BR/translation.json", "/locales/en/translation.json"];

const suite = useStandInAndBrowser();
const opened = usePage(suite, { shareContext: true });
let page: Page;

beforeEach(() => {
  page = opened.page;
});

/** Opens a page of the application signed in `as` (or not), with other storage entries (and nothing else) in place. */
async function open(path: string, { as, ...storages }: Storages & { as?: Account }): Promise<void> {
  await writeStorages(page, suite.standIn.pageUrl, storages);
  if (as) await signIn(page, as, suite.standIn.pageUrl);
  suite.standIn.state.requests.length = 0;
  await page.goto(`${suite.standIn.pageUrl}${path}`);
}

function readStorages() {
  return page.evaluate(() => ({ local: { ...window.localStorage }, session: { ...window.sessionStorage } }));
}

/** The theme classes of the document element. */
function themeClasses() {
  return page.evaluate(() =>
    ["light", "dark", "force-light"].filter((name) => document.documentElement.classList.contains(name)),
  );
}

function titlebarColour() {
  return page.evaluate(() => getComputedStyle(document.documentElement).getPropertyValue("--titlebar-color").trim());
}

describe("the session at start", () => {
  it("refreshes a stored session from the server and stores its preferences and the device's session", async () => {
    const tables: string[] = [];
    const pageErrors: string[] = [];
    page.on("request", (request) => {
      const { pathname } = new URL(request.url());
      if (pathname.startsWith("/locales/")) tables.push(pathname);
    });
    page.on("pageerror", (error) => pageErrors.push(error.message));
    await open("/", { as: ANA });

    await page.waitForFunction(() => JSON.parse(window.localStorage.getItem("user") ?? "{}").name === "Ana Souza");
    await page.waitForFunction(() => window.localStorage.getItem("user_session_id") !== null);

    const { local } = await readStorages();
    expect(JSON.parse(local.user ?? "null")).toMatchObject({ id: 1, name: "Ana Souza", status: "online", dnd: false });
    expect(local).toMatchObject({ preferredLanguage: "pt-BR", theme: "light", user_session_id: "1" });

    const sessionCalls = suite.standIn.state.requests
      .filter((r) => r.path === "/auth/me" || r.path === "/user-session")
      .map((r) => [r.method, r.path, r.headers["x-app-platform"]]);
    // The user and the device's session are asked for side by side; the session is opened once read.
    expect(sessionCalls).toHaveLength(3);
    expect(sessionCalls).toEqual(
      expect.arrayContaining([
        ["GET", "/auth/me", "web"],
        ["GET", "/user-session", "web"],
        ["POST", "/user-session", "web"],
      ]),
    );
    const position = (method: string) => sessionCalls.findIndex(([sent, path]) => sent === method && path === "/user-session");
    expect(position("GET")).toBeLessThan(position("POST"));
    expect(tables.length).toBeGreaterThan(0);
    expect(tables.every((path) => path === TABLES[0])).toBe(true);
    expect(pageErrors).toEqual([]);
  });

  it("ends a session the server refuses on the sign-in page, drawn light, with the session's storage gone", async () => {
    await open(`/c/${ACME}`, {
      as: { ...ANA, token: "revoked-token", sessionId: 5, role: "owner", preferences: { desktop_theme: "dark" } },
      session: { selectedEnterprise: JSON.stringify({ id: 1, uuid: ACME }) },
    });

    // The ended session keeps no address to come back to: the next account starts afresh.
    await page.waitForURL(`${suite.standIn.pageUrl}/login`);
    await page.waitForFunction(
      () =>
        window.localStorage.getItem("token") === null &&
        window.sessionStorage.length === 0 &&
        document.documentElement.classList.contains("force-light"),
    );

    const { local } = await readStorages();
    // The page on /login detects its language afresh and keeps it, the realtime client
    // keeps which transport worked and the offline store that the old database is gone;
    // nothing of the session stays.
    const kept = new Set(["preferredLanguage", "pusherTransportNonTLS", "oxel:legacy-idb-cleaned"]);
    expect(Object.keys(local).filter((key) => !kept.has(key))).toEqual([]);
    // The refresh was refused; the page on /login started without the session.
    expect(suite.standIn.state.requests.some((r) => r.method === "GET" && r.path === "/auth/me")).toBe(true);
    expect(await themeClasses()).toContain("force-light");
    expect(await page.getByText("Ana").count()).toBe(0);
  });
});

describe("a sign-out while the session's writers are due", () => {
  it("writes nothing of the session after the clearing", async () => {
    await writeStorages(page, suite.standIn.pageUrl, { session: { selectedEnterprise: JSON.stringify({ id: 1, uuid: ACME }) } });
    await signIn(page, ANA, suite.standIn.pageUrl);
    // The theme's and the language's answers are held until the session has ended.
    const held: Route[] = [];
    await page.route((url) => /\/user-(theme|language)$/.test(url.pathname), (route) => void held.push(route));
    let refuse = false;
    await page.route(
      (url) => url.pathname.endsWith("/auth/me"),
      (route) => (refuse ? route.fulfill({ status: 401, json: { message: "Unauthenticated." } }) : route.fallback()),
    );
    await page.goto(`${suite.standIn.pageUrl}/c/${ACME}`);
    await expect.poll(() => held.length).toBe(2);

    // Coming into view refreshes the user, and the server refuses the session.
    refuse = true;
    await page.evaluate(() => document.dispatchEvent(new Event("visibilitychange")));
    await page.waitForURL(`${suite.standIn.pageUrl}/login`);
    await page.waitForFunction(() => window.localStorage.getItem("token") === null && window.sessionStorage.length === 0);

    const answered = held.map((route) => page.waitForEvent("requestfinished", (request) => request === route.request()));
    for (const route of held) {
      await route.fulfill({ json: route.request().url().endsWith("/user-theme") ? { desktop_theme: "dark" } : { language: "pt-PT" } });
    }
    await Promise.all(answered);
    // a turn of the page's event loop for the answers' handlers
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0))));

    const { local, session } = await readStorages();
    const kept = new Set(["preferredLanguage", "pusherTransportNonTLS", "oxel:legacy-idb-cleaned"]);
    expect(Object.keys(local).filter((key) => !kept.has(key))).toEqual([]);
    expect(local.preferredLanguage === "pt-PT").toBe(false);
    expect(session).toEqual({});
  });
});

describe("forced light theme", () => {
  it("draws the sign-in page light in the dark theme, and other pages dark", async () => {
    await open("/login", { local: { theme: "dark" } });
    await page.waitForFunction(() => document.documentElement.classList.contains("force-light"));
    expect(await themeClasses()).toEqual(["dark", "force-light"]);
    expect(await titlebarColour()).toBe("#5a1880");

    // A signed-out visitor of "/" is sent to the sign-in page; an unknown address is not.
    await page.goto(`${suite.standIn.pageUrl}/no-such-page`);
    await page.getByText("Página não encontrada").waitFor();
    await page.waitForFunction(() => document.documentElement.classList.contains("dark"));
    expect(await themeClasses()).toEqual(["dark"]);
    expect(await titlebarColour()).toBe("#1c1d1f");
  });
});
