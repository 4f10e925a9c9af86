import type { Page } from "playwright-core";
import { beforeEach, describe, expect, it } from "vitest";
import type { RecordedRequest } from "../service/server.mjs";
import { signInToConsole } from "./support/console";
import { usePage } from "./support/pages";
import { ANA, signIn } from "./support/session";
import { useStandInAndBrowser } from "./support/suite";

const suite = useStandInAndBrowser();
const DAY_MS = 86_400_000;

let page: Page;

/** The local date `daysAgo` days before today, as the page writes it. */
function localDate(daysAgo: number): string {
  const date = new Date(Date.now() - daysAgo * DAY_MS);
  const pad = (value: number) => String(value).padStart(2, "0");
  return `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;
}

/** Daily figures for the last 100 days, so that every period button finds some. */
function recentDays() {
  return Array.from({ length: 100 }, (_, daysAgo) => ({
    date: localDate(daysAgo),
    signups: 2,
    logins: 10,
    churn: 1,
    users: 300 - daysAgo,
    messages_sent: 20,
    messages_received: 18,
    connected_devices: 3,
    ai_tokens: 500,
    ai_tokens_by_enterprise: { Acme: 300, Beta: 200 },
    messages_by_number: { "1": 20 },
  }));
}

const opened = usePage(suite, {
  fixtures: () => [
    {
      dashboard: {
        days: recentDays(),
        plans: [{ plan_name: "Essencial", count: 12 }],
        numbers: [{ id: 1, enterprise_name: "Acme", enterprise_color: "roxo", environment_name: "Vendas" }],
      },
    },
  ],
  shareContext: true,
});

beforeEach(() => {
  page = opened.page;
  suite.standIn.state.requests.length = 0;
});

const url = (path: string) => `${suite.standIn.pageUrl}${path}`;
const card = (title: string) => page.getByRole("region", { name: title });

/** The "Cadastros no Oxel" card has drawn its chart. */
async function dashboardDrawn() {
  await card("Cadastros no Oxel").locator(".recharts-area-area").waitFor();
}

function requests(path: string): RecordedRequest[] {
  return suite.standIn.state.requests.filter((request) => request.path === path);
}

function localStorageOf(key: string) {
  return page.evaluate((name) => window.localStorage.getItem(name), key);
}

describe("the admin console", () => {
  it("sends a signed-out visit of the dashboard to the sign-in page and back, with every card drawn", async () => {
    await page.goto(url("/admin/dashboard"));
    await page.waitForURL(url("/admin/login"));
    await signInToConsole(page);
    await page.waitForURL(url("/admin/dashboard"));
    await dashboardDrawn();

    expect(await card("Cadastros no Oxel").getByText("60", { exact: true }).count()).toBe(1);
    // A flat line has no height, so it counts as drawn once it is in the chart.
    const lines = card("Crescimento líquido").locator(".recharts-line-curve");
    await lines.last().waitFor({ state: "attached" });
    expect(await lines.count()).toBe(2);
    await card("Assinaturas por plano").getByText("Essencial").waitFor();
    await card("Números conectados").getByRole("cell", { name: "Acme" }).waitFor();
    expect(await page.getByRole("alert").count()).toBe(0);
    expect(await page.getByRole("textbox", { name: /buscar/i }).count()).toBe(0);
  });

  it("asks the endpoints for the period of the button pressed", async () => {
    await page.goto(url("/admin/login"));
    await signInToConsole(page);
    await page.waitForURL(url("/admin/releases"));
    await page.getByRole("link", { name: "Dashboard" }).click();
    await dashboardDrawn();
    expect(requests("/admin/dashboard/signups").map((request) => request.query)).toEqual([{ from: localDate(29), to: localDate(0) }]);

    await page.getByRole("button", { name: "7 dias" }).click();
    await card("Cadastros no Oxel").getByText("14", { exact: true }).waitFor();
    for (const name of ["signups", "logins", "churn", "growth", "whatsapp", "whatsapp-numbers", "ai-usage", "ai-usage-by-enterprise"]) {
      expect(requests(`/admin/dashboard/${name}`).at(-1)?.query).toEqual({ from: localDate(6), to: localDate(0) });
    }
  });

  // Seven page loads: more time than the others.
  it("keeps the users' and the console's sessions apart in one browser", { timeout: 60_000 }, async () => {
    await signIn(page, ANA, suite.standIn.pageUrl);
    await page.goto(url("/admin/dashboard"));
    await page.waitForURL(url("/admin/login"));
    await signInToConsole(page);
    await dashboardDrawn();
    const adminToken = await localStorageOf("oxel_admin_token");
    expect(adminToken).toBeTruthy();

    const refreshedAtHome = page.waitForResponse((response) => response.url().endsWith("/api/auth/me"));
    await page.goto(url("/"));
    expect((await refreshedAtHome).status()).toBe(200);
    expect(JSON.parse((await localStorageOf("user")) ?? "{}").name).toBe("Ana Souza");
    await page.goto(url("/admin/dashboard"));
    await dashboardDrawn();

    // "Sair" ends the console's session only.
    await page.getByRole("button", { name: "Conta" }).click();
    await page.getByRole("menuitem", { name: "Sair" }).click();
    await page.waitForURL(url("/admin/login"));
    expect(await localStorageOf("oxel_admin_token")).toBeNull();
    expect(await localStorageOf("token")).toBe(ANA.token);
    const refreshed = page.waitForResponse((response) => response.url().endsWith("/api/auth/me"));
    await page.goto(url("/"));
    expect((await refreshed).status()).toBe(200);
    expect(new URL(page.url()).pathname.startsWith("/login")).toBe(false);

    // The users' sign-out (the server stopped accepting the token) leaves the console signed in.
    await page.goto(url("/admin/login"));
    await signInToConsole(page);
    await page.waitForURL(url("/admin/releases"));
    const secondAdminToken = await localStorageOf("oxel_admin_token");
    suite.standIn.state.tokens.delete(ANA.token);
    await page.goto(url("/"));
    await page.waitForURL(url("/login"));
    await page.waitForFunction(() => window.localStorage.getItem("token") === null);
    expect(await localStorageOf("oxel_admin_token")).toBe(secondAdminToken);
    await page.goto(url("/admin/dashboard"));
    await dashboardDrawn();
    expect(new URL(page.url()).pathname).toBe("/admin/dashboard");

    // Over the whole visit: the console's requests carried a console token (the sign-in none),
    // the users' requests Ana's token or none.
    const consoleBearers = new Set([`Bearer ${adminToken}`, `Bearer ${secondAdminToken}`]);
    const sent = suite.standIn.state.requests.map((request) => ({ path: request.path, bearer: String(request.headers.authorization ?? "") || null }));
    const consoleSide = sent.filter((request) => request.path.startsWith("/admin/"));
    const usersSide = sent.filter((request) => !request.path.startsWith("/admin/"));
    expect(consoleSide.filter((request) => request.path === "/admin/dashboard/signups").length).toBeGreaterThan(1);
    expect(usersSide.filter((request) => request.path === "/auth/me").length).toBeGreaterThan(1);
    expect(consoleSide.filter((request) => (request.path === "/admin/auth/login" ? request.bearer !== null : !consoleBearers.has(request.bearer ?? "")))).toEqual([]);
    expect(usersSide.filter((request) => request.bearer !== null && request.bearer !== `Bearer ${ANA.token}`)).toEqual([]);
  });
});
