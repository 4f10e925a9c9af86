import { readFileSync } from "node:fs";
import { join } from "node:path";
import type { BrowserContext, Page } from "playwright-core";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { ANA, signIn } from "./support/session";
import { resetStandIn } from "./support/standIn";
import { useStandInAndBrowser } from "./support/suite";

const ACME = "4f0c2a8e-1b2d-4c3e-9f4a-5b6c7d8e9f01";
// "Proposta comercial" of the cards fixture: the task details open it by its uuid.
const CARDS_FIXTURE = JSON.parse(readFileSync(join(import.meta.dirname, "../service/fixtures/cards.json"), "utf8")) as unknown;
const CARD = { id: 501, uuid: "7a8b9c0d-1e2f-4a3b-8c5d-6e7f8091a2b3" };
const CARD_NOTIFICATION = {
  id: 601,
  user_id: 1,
  notification_type: "card",
  context: { type: "card_comment", actor: { name: "Bruno Lima" }, local: { name: "Proposta" } },
  verified: false,
  archived: false,
  is_invite: false,
  card_id: CARD.id,
  card: CARD,
  enterprise_id: 3,
  created_at: "2024-05-04T10:00:00Z",
  updated_at: "2024-05-04T10:00:00Z",
};

const suite = useStandInAndBrowser();
let context: BrowserContext;
let page: Page;

beforeEach(async () => {
  await resetStandIn(suite.standIn, [CARDS_FIXTURE, { notifications: [CARD_NOTIFICATION] }]);
  context = await suite.browser.newContext({ viewport: { width: 1280, height: 800 } });
  page = await context.newPage();
  await signIn(page, ANA, suite.standIn.pageUrl);
});

afterEach(async () => {
  await context?.close();
});

describe("home", () => {
  it("lands a signed-in user on the last enterprise and keeps it for the tab", async () => {
    await page.goto(`${suite.standIn.pageUrl}/`);
    await page.waitForURL(`${suite.standIn.pageUrl}/c/${ACME}`);
    const stored = await page.evaluate(() => JSON.parse(sessionStorage.getItem("selectedEnterprise") ?? "null") as { uuid?: string } | null);
    expect(stored?.uuid).toBe(ACME);
  });

  it("opens the inbox from the rail and a card notification in place", async () => {
    await page.goto(`${suite.standIn.pageUrl}/c/${ACME}`);
    await page.locator("[data-slot=navigation-rail]").getByRole("button", { name: "Notificações", exact: true }).click();
    const panel = page.getByRole("dialog", { name: "Notificações" });
    await panel.getByRole("button", { name: "Novo comentário" }).click();
    await page.waitForURL((url) => url.searchParams.get("open_task") === CARD.uuid && url.searchParams.get("task_id") === CARD.uuid);
    await expect
      .poll(() => suite.standIn.state.requests.some((request) => request.method === "POST" && request.path === "/notifications/601/verify"))
      .toBe(true);
  });
});
