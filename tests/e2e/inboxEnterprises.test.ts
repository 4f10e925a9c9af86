import type { Page } from "playwright-core";
import { beforeEach, describe, expect, it } from "vitest";
import { ACME, BETA, fixture } from "./support/fixtures";
import { usePage, WIDE } from "./support/pages";
import { ANA } from "./support/session";
import { useStandInAndBrowser } from "./support/suite";

// Beta's environment "Operações" and its card "Planejar sprint" (the home fixture).
const OPERACOES = "41b2c3d4-e5f6-4a7b-8c9d-0e1f2a3b4c5d";
const SPRINT = { id: 4101, uuid: "4101a2b3-c4d5-4e6f-8a7b-9c0d1e2f3a4b", title: "Planejar sprint" };
const UNKNOWN_ENTERPRISE = 99;

/** A card item listed in Acme's inbox that is about a card of `enterpriseId`. */
function cardItem(id: number, title: string, enterpriseId: number, environment: { uuid: string } | null) {
  return {
    id,
    user_id: 1,
    notification_type: "card",
    context: { type: "e2e_notice", title },
    verified: false,
    archived: false,
    card_id: SPRINT.id,
    card: SPRINT,
    environment,
    enterprise_id: enterpriseId,
    inbox_enterprise_id: 3,
    created_at: `2024-05-0${id - 700}T10:00:00Z`,
  };
}

const ITEMS = [
  cardItem(701, "Sprint em Beta", 4, { uuid: OPERACOES }),
  cardItem(702, "Sprint sem ambiente", 4, null),
  cardItem(703, "Sprint de fora", UNKNOWN_ENTERPRISE, { uuid: OPERACOES }),
];

const suite = useStandInAndBrowser();
const opened = usePage(suite, { fixtures: () => [fixture("home"), { notifications: ITEMS }], viewport: WIDE, signedInAs: ANA });
let page: Page;

beforeEach(() => {
  page = opened.page;
});

const readMarked = (id: number) => suite.standIn.state.requests.some((request) => request.method === "POST" && request.path === `/notifications/${id}/verify`);

async function openItem(title: string): Promise<void> {
  await page.goto(`${suite.standIn.pageUrl}/c/${ACME}`);
  await page.locator("[data-slot=navigation-rail]").getByRole("button", { name: "Notificações", exact: true }).click();
  await page.getByRole("dialog", { name: "Notificações" }).getByRole("button", { name: title }).click();
}

describe("an inbox card notification about another enterprise", () => {
  it("opens the card on its board in that enterprise", async () => {
    await openItem("Sprint em Beta");
    await page.waitForURL((url) => url.pathname === `/c/${BETA}/e/${OPERACOES}/k` && url.searchParams.get("task_id") === SPRINT.uuid);
    await expect.poll(() => readMarked(701)).toBe(true);
  });

  it.each([
    ["without an environment, on that enterprise's dashboard", "Sprint sem ambiente", 702, `/c/${BETA}`],
    ["of an enterprise not among the user's, where the user is", "Sprint de fora", 703, `/c/${ACME}`],
  ])("shows the error toast for a card %s", async (_case, title, id, path) => {
    await openItem(title);
    await page.getByText("Não foi possível abrir esta tarefa").waitFor();
    expect(new URL(page.url()).pathname).toBe(path);
    await expect.poll(() => readMarked(id)).toBe(true);
  });
});
