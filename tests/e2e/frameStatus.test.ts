import type { Page } from "playwright-core";
import { beforeEach, describe, expect, it } from "vitest";
import { ACME } from "./support/fixtures";
import { usePage, WIDE } from "./support/pages";
import { ANA } from "./support/session";
import { useStandInAndBrowser } from "./support/suite";

const ENTERPRISE_CHANNEL = "private-dev.enterprise.3";
const PRESENCE_PROBE = "http://127.0.0.1:49200/**";

const suite = useStandInAndBrowser();
let probes = 0;
const opened = usePage(suite, {
  viewport: WIDE,
  // No desktop client answers the loopback probe, whatever runs on this machine.
  prepare: async (context) => {
    probes = 0;
    await context.route(PRESENCE_PROBE, (route) => {
      probes += 1;
      return route.abort("connectionrefused");
    });
  },
  signedInAs: ANA,
});
let page: Page;

beforeEach(() => {
  page = opened.page;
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
