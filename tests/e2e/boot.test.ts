// The built application's boot in Chromium: the provider tree around an enterprise page,
// and the recovery from lazily loaded modules that cannot be loaded.
import type { BrowserContext, Page } from "playwright-core";
import { beforeEach, describe, expect, it } from "vitest";
import { ACME } from "./support/fixtures";
import { usePage } from "./support/pages";
import { ANA } from "./support/session";
import { useStandInAndBrowser } from "./support/suite";

const suite = useStandInAndBrowser();
const opened = usePage(suite, {
  // A desktop client answers the frame's loopback probe, which would otherwise log a refused connection.
  prepare: (context) => context.route("http://127.0.0.1:49200/**", (route) => route.fulfill({ body: "ok" })),
  // A stored session of Ana, with the device's session already known.
  signedInAs: { ...ANA, sessionId: 1 },
});
let context: BrowserContext;
let page: Page;

beforeEach(() => {
  ({ context, page } = opened);
});

/** Page loads of the main frame (not in-page navigations), by address. */
function countPageLoads(): string[] {
  const loads: string[] = [];
  page.on("request", (request) => {
    if (request.isNavigationRequest() && request.frame() === page.mainFrame()) loads.push(new URL(request.url()).pathname);
  });
  return loads;
}

/** Moves the page's router to `path` without loading the page, as a link inside it does. */
function navigateInPage(path: string) {
  return page.evaluate((to) => {
    window.history.pushState(null, "", to);
    window.dispatchEvent(new PopStateEvent("popstate"));
  }, path);
}

async function openSettings() {
  await page.goto(`${suite.standIn.pageUrl}/c/${ACME}/settings`);
  await page.waitForURL(`${suite.standIn.pageUrl}/c/${ACME}/settings/information`);
  await page.getByText("Acme", { exact: true }).first().waitFor();
}

const offlineNotice = () => page.getByRole("alert").filter({ hasText: "Indisponível offline" });

describe("the application's boot", () => {
  it("asks nothing outside this machine while it boots and shows an enterprise page", async () => {
    const outside: string[] = [];
    page.on("request", (request) => {
      const { protocol, hostname } = new URL(request.url());
      if (/^(https?|wss?):$/.test(protocol) && hostname !== "127.0.0.1" && hostname !== "localhost") outside.push(request.url());
    });
    await openSettings();
    expect(outside).toEqual([]);
  });

  it("signs in from the stored session and shows an enterprise page inside the provider tree, without console errors", async () => {
    const errors: string[] = [];
    page.on("console", (message) => {
      if (message.type() === "error") errors.push(message.text());
    });
    page.on("pageerror", (error) => errors.push(error.message));

    await openSettings();

    // The owner's links of the settings, shown once the role in the enterprise is known.
    await page.getByRole("navigation", { name: "Configurações" }).getByRole("link", { name: "Zona de perigo" }).waitFor();
    expect(await page.locator("[data-slot=app-frame]").count()).toBe(1);
    expect(await page.getByText("Página não encontrada").count()).toBe(0);
    const role = suite.standIn.state.requests.filter((request) => request.path === "/auth/permission");
    expect(role.length).toBeGreaterThan(0);
    expect(role[0]?.query).toEqual({ enterprise_id: "3" });
    expect(errors).toEqual([]);
  });
});

describe("lazily loaded modules that cannot be loaded", () => {
  it("reloads once for a module that a newer build no longer has, then shows the notice", async () => {
    await openSettings();
    const loaded = new Set(await page.evaluate(() => performance.getEntriesByType("resource").map((entry) => entry.name)));
    const index = await (await fetch(`${suite.standIn.pageUrl}/`)).text();
    // As the shell does: any asset it does not have is answered with the page itself.
    await context.route("**/assets/*.js", (route) =>
      loaded.has(route.request().url()) ? route.continue() : route.fulfill({ status: 200, contentType: "text/html", body: index }),
    );
    const loads = countPageLoads();

    await navigateInPage(`/c/${ACME}/notes`);

    await offlineNotice().waitFor();
    expect(loads).toEqual([`/c/${ACME}/notes`]);
    expect(await page.evaluate(() => window.sessionStorage.getItem("oxel:last-chunk-reload"))).toMatch(/^\d+$/);
  });

  it("offline shows the notice without reloading, and reloads once when the connection returns", async () => {
    await openSettings();
    const loads = countPageLoads();
    await context.setOffline(true);

    // The settings give way to the frame's offline notice; a task's page, which the frame
    // lets through offline, needs code that was never loaded.
    const taskPage = `/c/${ACME}/t/9/card`;
    await navigateInPage(taskPage);
    await offlineNotice().filter({ hasText: "Essa área ainda não tinha sido aberta nesta sessão" }).waitFor();
    expect(loads).toEqual([]);

    await context.setOffline(false);
    await expect.poll(() => loads).toEqual([taskPage]);
    await page.locator("main").first().waitFor();
    await expect.poll(() => offlineNotice().count()).toBe(0);
  });
});

describe("the browser's online flag false while the service answers", () => {
  it("shows the pages the service answers, not the offline notice", async () => {
    // As on a machine whose only route is loopback: the browser reports no network.
    await page.addInitScript(() => {
      Object.defineProperty(Navigator.prototype, "onLine", { configurable: true, get: () => false });
      window.addEventListener("DOMContentLoaded", () => window.dispatchEvent(new Event("offline")));
    });

    await openSettings();

    await page.getByRole("navigation", { name: "Configurações" }).getByRole("link", { name: "Zona de perigo" }).waitFor();
    expect(await page.evaluate(() => navigator.onLine)).toBe(false);
    expect(await offlineNotice().count()).toBe(0);
  });
});
