import type { Page } from "playwright-core";
import { beforeEach, describe, expect, it } from "vitest";
import { ACME, fixture } from "./support/fixtures";
import { usePage, WIDE } from "./support/pages";
import { ANA } from "./support/session";
import { useStandInAndBrowser } from "./support/suite";

// "Proposta comercial" of the cards fixture: the task details open it by its uuid.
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
const opened = usePage(suite, { fixtures: () => [fixture("cards"), { notifications: [CARD_NOTIFICATION] }], viewport: WIDE, signedInAs: ANA });
let page: Page;

beforeEach(() => {
  page = opened.page;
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
