// A card created offline through the debug handle's card queue survives an offline
// reload (the service worker serves the page), reaches the stand-in once back online,
// and its local row learns its server id.
import type { BrowserContext, Page } from "playwright-core";
import { beforeEach, describe, expect, it } from "vitest";
import { ACME, fixture } from "./support/fixtures";
import { usePage } from "./support/pages";
import { ANA, signIn, writeStorages } from "./support/session";
import { useStandInAndBrowser } from "./support/suite";

const CARD = { uuid: "6a7b8c9d-0e1f-4a2b-8c3d-4e5f6a7b8c9d", title: "Criado sem rede", pipelineId: 91, environmentId: 9 };

/** The parts of the page's debug handle (localStorage "oxel:debug" = "1") this test uses. */
interface DebugWindow {
  oxelDb?: {
    queue: () => Promise<{ entity: string; status: string; payload: { uuid?: string } }[]>;
    db: { table: (name: string) => { toArray: () => Promise<Record<string, unknown>[]> } };
    cardQueue: { enqueueCardCreate: (payload: unknown) => Promise<unknown> };
  };
}

const suite = useStandInAndBrowser();
const opened = usePage(suite, { fixtures: () => [fixture("cards")] });
let context: BrowserContext;
let page: Page;

beforeEach(() => {
  ({ context, page } = opened);
});

/** The page's queue through its debug handle, once the page has installed it. */
function queuedActions(): Promise<{ entity: string; status: string; payload: { uuid?: string } }[]> {
  return page.evaluate(async () => (await (window as unknown as DebugWindow).oxelDb?.queue()) ?? []);
}

function localCards(): Promise<Record<string, unknown>[]> {
  return page.evaluate(async () => (await (window as unknown as DebugWindow).oxelDb?.db.table("cards").toArray()) ?? []);
}

async function serverCards(): Promise<{ id: number; uuid: string }[]> {
  const answer = await fetch(`${suite.standIn.apiUrl}/__standin/cards/records`);
  const { cards } = (await answer.json()) as { cards: { id: number; uuid: string }[] };
  return cards.filter((card) => card.uuid === CARD.uuid);
}

describe("the card queue", () => {
  it("keeps a card created offline across an offline reload and sends it once back online", async () => {
    await signIn(page, ANA, suite.standIn.pageUrl);
    await writeStorages(page, suite.standIn.pageUrl, { local: { "oxel:debug": "1" } });
    const address = `${suite.standIn.pageUrl}/c/${ACME}/profile/profile-user`;
    await page.goto(address);
    await page.evaluate(async () => {
      const ready = await navigator.serviceWorker.ready;
      const worker = ready.active;
      if (worker && worker.state !== "activated") await new Promise((resolve) => worker.addEventListener("statechange", resolve));
    });
    // the page loaded once more is the worker's, and can load without the network
    await page.reload();
    await expect.poll(() => page.evaluate(() => navigator.serviceWorker.controller !== null)).toBe(true);
    await expect.poll(() => page.evaluate(() => (window as unknown as DebugWindow).oxelDb !== undefined)).toBe(true);

    await context.setOffline(true);
    await page.evaluate(async (card) => {
      await (window as unknown as DebugWindow).oxelDb?.cardQueue.enqueueCardCreate(card);
    }, CARD);
    await expect.poll(async () => (await queuedActions()).map((action) => [action.payload.uuid, action.status])).toEqual([[CARD.uuid, "pending"]]);

    await page.reload();
    await expect.poll(() => page.evaluate(() => (window as unknown as DebugWindow).oxelDb !== undefined), { timeout: 20_000 }).toBe(true);
    // A run the reloaded page starts offline puts the action back to pending.
    await expect.poll(async () => (await queuedActions()).map((action) => [action.payload.uuid, action.status])).toEqual([[CARD.uuid, "pending"]]);
    expect(await serverCards()).toEqual([]);

    await context.setOffline(false);
    await expect.poll(async () => (await serverCards()).length, { timeout: 20_000 }).toBe(1);
    const [created] = await serverCards();
    await expect
      .poll(async () => (await localCards()).filter((row) => row.uuid === CARD.uuid).map((row) => [row.serverId, row.title, row.dirty]), { timeout: 20_000 })
      .toEqual([[created?.id, CARD.title, 0]]);
    await expect.poll(async () => (await queuedActions()).map((action) => action.status), { timeout: 20_000 }).toEqual(["done"]);
    expect(suite.standIn.state.requests.filter((request) => request.method === "POST" && request.path === "/card")).toHaveLength(1);
  });
});
