import { readFileSync } from "node:fs";
import { join } from "node:path";
import type { BrowserContext, Page } from "playwright-core";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { ANA, signIn } from "./support/session";
import { resetStandIn } from "./support/standIn";
import { useStandInAndBrowser } from "./support/suite";

const ACME = "4f0c2a8e-1b2d-4c3e-9f4a-5b6c7d8e9f01";
const BETA = "9a8b7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d";
// Ana's cards in Acme (2 pending, 1 in progress) and in Beta (1 pending, 3 in progress).
const HOME_FIXTURE = JSON.parse(readFileSync(join(import.meta.dirname, "../service/fixtures/home.json"), "utf8")) as unknown;

const suite = useStandInAndBrowser();
let context: BrowserContext;
let page: Page;

beforeEach(async () => {
  await resetStandIn(suite.standIn, [HOME_FIXTURE]);
  context = await suite.browser.newContext({ viewport: { width: 1280, height: 800 } });
  page = await context.newPage();
  await signIn(page, ANA, suite.standIn.pageUrl);
});

afterEach(async () => {
  await context?.close();
});

/** Waits until the counters have counted up to these values. */
async function counters(pending: string, inProgress: string) {
  await page.locator("[data-slot=counter-pending]").getByText(pending, { exact: true }).waitFor();
  await page.locator("[data-slot=counter-in-progress]").getByText(inProgress, { exact: true }).waitFor();
}

describe("the dashboard", () => {
  it("switches to another enterprise from the profile menu and shows that one's counters", async () => {
    await page.goto(`${suite.standIn.pageUrl}/c/${ACME}`);
    await counters("2", "1");

    await page.locator("[data-slot=profile-menu-trigger]").click();
    await page.getByRole("menuitem", { name: "Acme" }).click();
    await page.getByRole("menuitem", { name: "Beta" }).click();
    await page.waitForURL(`${suite.standIn.pageUrl}/c/${BETA}`);
    await counters("1", "3");
    await page.locator("[data-slot=priorities]").getByText("Atualizar servidor").waitFor();
    expect(suite.standIn.state.requests.some((request) => request.method === "POST" && request.path === "/users/switch-enterprise")).toBe(true);
  });
});
