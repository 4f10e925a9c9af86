import type { BrowserContext, Page } from "playwright-core";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { ANA, signIn } from "./support/session";
import { resetStandIn } from "./support/standIn";
import { useStandInAndBrowser } from "./support/suite";

const ACME = "4f0c2a8e-1b2d-4c3e-9f4a-5b6c7d8e9f01";
const ENTERPRISE_CHANNEL = "private-dev.enterprise.3";
const PRESENCE_PROBE = "http://127.0.0.1:49200/**";

const suite = useStandInAndBrowser();
let context: BrowserContext;
let page: Page;
let probes = 0;

beforeEach(async () => {
  await resetStandIn(suite.standIn);
  context = await suite.browser.newContext({ viewport: { width: 1280, height: 800 } });
  // No desktop client answers the loopback probe, whatever runs on this machine.
  probes = 0;
  await context.route(PRESENCE_PROBE, (route) => {
    probes += 1;
    return route.abort("connectionrefused");
  });
  page = await context.newPage();
  await signIn(page, ANA, suite.standIn.pageUrl);
});

afterEach(async () => {
  await context?.close();
});

const banner = () => page.getByRole("region", { name: "Oxel Desktop" });
const homeLinks = () => page.locator("[data-slot=sidebar-content][data-section=home]").getByRole("link", { name: "Ambientes" });

describe("the frame's notices", () => {
  it("offers the desktop client when the probe is refused, and not again once closed", async () => {
    await page.goto(`${suite.standIn.pageUrl}/c/${ACME}`);
    await banner().getByText("Não tem o Oxel Desktop?").waitFor();
    expect(probes).toBeGreaterThan(0);
    await banner().getByRole("button", { name: "Fechar" }).click();
    await banner().waitFor({ state: "detached" });
    const stored = await page.evaluate(() => Number(window.localStorage.getItem("oxel:desktop-banner-dismissed")));
    expect(stored).toBeGreaterThan(Date.now() - 60_000);
    const probesBefore = probes;

    await page.reload();
    // The sidebar's lists come after the frame's own start, where the probe would go out.
    await homeLinks().waitFor();
    expect(probes).toBe(probesBefore);
    expect(await banner().count()).toBe(0);
  });

  it("announces a finished spreadsheet import pushed on the enterprise's channel", async () => {
    await page.goto(`${suite.standIn.pageUrl}/c/${ACME}`);
    await homeLinks().waitFor();
    await expect.poll(() => suite.standIn.realtime.channelsInfo()[ENTERPRISE_CHANNEL]?.subscription_count ?? 0, { timeout: 20_000 }).toBeGreaterThan(0);
    const answer = await fetch(`${suite.standIn.apiUrl}/__standin/realtime/events`, {
      method: "POST",
      headers: { "content-type": "application/json" },
      body: JSON.stringify({ channels: [ENTERPRISE_CHANNEL], name: "spreadsheet.import.updated", data: { status: "done", filename: "leads.xlsx" } }),
    });
    expect(answer.ok).toBe(true);
    await page.getByText("Importação concluída: leads.xlsx").waitFor();
  });
});
