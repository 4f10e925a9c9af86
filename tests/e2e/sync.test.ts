import type { Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { ACME } from "./support/fixtures";
import { ANA, signIn } from "./support/session";
import { useStandInAndBrowser } from "./support/suite";

const USER_CHANNEL = "private-dev.user.1";
// Environment "Vendas" (id 9) of the default fixture, where Ana is a member.
const REMOTE_CARD = { id: 7001, uuid: "5f6e7d8c-9b0a-4c1d-8e2f-3a4b5c6d7e8f", title: "Mudança de outro aparelho", card_pivots: [{ id: 7101, environment_id: 9, pipeline_id: 91 }] };

const suite = useStandInAndBrowser();
let page: Page;

beforeAll(async () => {
  page = await suite.browser.newPage();
});

afterAll(async () => {
  await page?.close();
});

/** One store of the page's "oxel" database, read in the page; empty until the page has made it. */
function readStore(name: string): Promise<Record<string, unknown>[]> {
  return page.evaluate(
    (store) =>
      new Promise<Record<string, unknown>[]>((resolve, reject) => {
        const opening = indexedDB.open("oxel");
        // never create the database before the page does
        opening.onupgradeneeded = () => opening.transaction?.abort();
        opening.onerror = () => resolve([]);
        opening.onsuccess = () => {
          const db = opening.result;
          if (!db.objectStoreNames.contains(store)) {
            db.close();
            resolve([]);
            return;
          }
          const reading = db.transaction(store).objectStore(store).getAll();
          reading.onsuccess = () => {
            db.close();
            resolve(reading.result as Record<string, unknown>[]);
          };
          reading.onerror = () => reject(reading.error);
        };
      }),
    name,
  );
}

const control = (path: string, body?: unknown) =>
  fetch(`${suite.standIn.apiUrl}/__standin${path}`, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: body === undefined ? undefined : JSON.stringify(body),
  });

describe("incremental synchronisation", () => {
  it("brings a change made elsewhere into the local cards once the realtime connection is back", async () => {
    await signIn(page, ANA, suite.standIn.pageUrl);
    await page.goto(`${suite.standIn.pageUrl}/c/${ACME}/profile/profile-user`);
    const toast = page.getByText("Sincronizando…");
    // the run at start asks for a full refetch and stores the service's sequence
    await expect.poll(async () => (await readStore("syncState"))[0]?.seq ?? 0, { timeout: 10_000 }).toBeGreaterThan(0);
    await toast.waitFor({ state: "hidden" });
    await expect.poll(() => suite.standIn.realtime.channelsInfo()[USER_CHANNEL]?.subscription_count).toBe(1);

    expect((await control("/sync/changes", { resource: "cards", upserted: [REMOTE_CARD] })).status).toBe(200);
    const shown = toast.waitFor({ state: "visible", timeout: 20_000 });
    expect((await control("/realtime/drop")).status).toBe(200);

    await shown;
    await expect
      .poll(async () => (await readStore("cards")).filter((row) => row.serverId === REMOTE_CARD.id).map((row) => row.title), { timeout: 20_000 })
      .toEqual([REMOTE_CARD.title]);
    const asked = suite.standIn.state.requests.filter((request) => request.path === "/sync").map((request) => request.query.seq);
    expect(asked.length).toBeGreaterThanOrEqual(2);
    expect(Number(asked.at(-1))).toBeGreaterThan(0);
  });
});
