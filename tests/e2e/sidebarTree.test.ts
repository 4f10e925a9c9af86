import type { Locator, Page } from "playwright-core";
import { beforeEach, describe, expect, it } from "vitest";
import { ACME } from "./support/fixtures";
import { usePage, WIDE } from "./support/pages";
import { ANA } from "./support/session";
import { useStandInAndBrowser } from "./support/suite";

const environment = (id: number, name: string) => ({ id, uuid: `5e0c2a8e-1b2d-4c3e-9f4a-00000000${id}`, name, enterprise_id: 3, card_painel_size: "sidebar", members: [1] });

// Top level: Comercial (holding Leads) and Operações; the environments Vendas, Suporte and Financeiro.
const TREE = {
  folders: [
    { id: 40, name: "Comercial", enterprise_id: 3 },
    { id: 41, name: "Operações", enterprise_id: 3 },
    { id: 42, name: "Leads", enterprise_id: 3, parent_id: 40 },
  ],
  environments: [environment(1050, "Suporte"), environment(1051, "Financeiro")],
};

const suite = useStandInAndBrowser();
const opened = usePage(suite, { fixtures: () => [TREE], viewport: WIDE, signedInAs: ANA });
let page: Page;

beforeEach(() => {
  page = opened.page;
});

const tree = () => page.getByRole("list", { name: "Ambientes" });
const rows = () => tree().locator("[data-item]").evaluateAll((items) => items.map((item) => (item as HTMLElement).dataset.item));

/** Drags a row by the pointer onto a fraction of another row's height, in small steps. The target
 *  is measured once the drag has begun: dragging a folder closes the top-level folders. */
async function drag(from: Locator, onto: Locator, fraction: number) {
  const start = await from.boundingBox();
  if (!start) throw new Error("the dragged row is not on screen");
  const x = start.x + 40;
  await page.mouse.move(x, start.y + start.height / 2);
  await page.mouse.down();
  await page.mouse.move(x, start.y + start.height / 2 - 12, { steps: 3 });
  await tree().and(page.locator("[data-dragging]")).waitFor();
  const target = await onto.boundingBox();
  if (!target) throw new Error("the target row is not on screen");
  await page.mouse.move(x, target.y + target.height * fraction, { steps: 8 });
  await page.mouse.up();
}

/** Whether the page's stored copy of its query cache holds a text: a reload starts from that copy. */
const cacheHolds = (text: string) =>
  page.evaluate(
    (wanted) =>
      new Promise<boolean>((resolve) => {
        const opening = indexedDB.open("oxel");
        opening.onerror = () => resolve(false);
        opening.onsuccess = () => {
          const db = opening.result;
          const done = (found: boolean) => {
            db.close();
            resolve(found);
          };
          if (!db.objectStoreNames.contains("queryCache")) return done(false);
          const reading = db.transaction("queryCache").objectStore("queryCache").getAll();
          reading.onsuccess = () => done(JSON.stringify(reading.result).includes(wanted));
          reading.onerror = () => done(false);
        };
      }),
    text,
  );

/** Waits until the stored copy holds the text; it is written at most once a second. A predicate of
 *  waitForFunction that answers a promise counts as true at once, so the page is asked again here. */
const cacheStored = (text: string) => expect.poll(() => cacheHolds(text), { timeout: 20_000, interval: 100 }).toBe(true);

const row = (item: string) => tree().locator(`[data-item="${item}"]`);
const saved = (predicate: (body: string) => boolean) => page.waitForResponse((response) => response.url().includes("/folder/sidebar-style") && predicate(response.request().postData() ?? ""));

describe("the sidebar environment tree", () => {
  it("keeps an environment dragged above another and a folder dragged into another across a reload", async () => {
    await page.goto(`${suite.standIn.pageUrl}/c/${ACME}`);
    await row("ambiente_1051").waitFor();
    expect(await rows()).toEqual(["folder_40", "folder_41", "ambiente_9", "ambiente_1050", "ambiente_1051"]);

    const reordered = saved((body) => body.includes('"ambiente_1051":0'));
    await drag(row("ambiente_1051"), row("ambiente_9"), 0.3);
    await reordered;
    expect(await rows()).toEqual(["folder_40", "folder_41", "ambiente_1051", "ambiente_9", "ambiente_1050"]);

    await tree().getByRole("button", { name: "Comercial", exact: true }).click();
    await row("folder_42").waitFor();
    const moved = page.waitForResponse((response) => response.url().includes("/folder/move-folder-to-folder"));
    const nested = saved((body) => body.includes('"folder_41":{') && body.includes('"folder_42":0'));
    await drag(row("folder_42"), row("folder_41"), 0.5);
    expect((await moved).ok()).toBe(true);
    await nested;
    await cacheStored('"parent_id":41');

    await page.reload();
    await row("ambiente_1051").waitFor();
    await tree().getByRole("button", { name: "Leads", exact: true }).waitFor();
    expect(await rows()).toEqual(["folder_40", "folder_41", "folder_42", "ambiente_1051", "ambiente_9", "ambiente_1050"]);
  }, 60_000);
});
