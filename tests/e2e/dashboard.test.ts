import type { Page } from "playwright-core";
import { beforeEach, describe, expect, it } from "vitest";
import { ACME, BETA, fixture } from "./support/fixtures";
import { usePage, WIDE } from "./support/pages";
import { ANA } from "./support/session";
import { useStandInAndBrowser } from "./support/suite";

const suite = useStandInAndBrowser();
// Ana's cards in Acme (2 pending, 1 in progress) and in Beta (1 pending, 3 in progress).
const opened = usePage(suite, { fixtures: () => [fixture("home")], viewport: WIDE, signedInAs: ANA });
let page: Page;

beforeEach(() => {
  page = opened.page;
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
