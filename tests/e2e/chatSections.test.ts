import type { Page } from "playwright-core";
import { beforeEach, describe, expect, it } from "vitest";
import { ACME } from "./support/fixtures";
import { usePage, WIDE } from "./support/pages";
import { ANA } from "./support/session";
import { useStandInAndBrowser } from "./support/suite";

const suite = useStandInAndBrowser();
const opened = usePage(suite, { viewport: WIDE, signedInAs: ANA });
let page: Page;

beforeEach(() => {
  page = opened.page;
});

const chatList = () => page.locator("[data-slot=chat-list]");
const row = (name: string) => chatList().locator("li[data-chat-id]", { hasText: name });
const section = (id: string) => chatList().locator(`section[data-section=${id}]`);
const rowIds = (id: string) => section(id).locator("li[data-chat-id]").evaluateAll((rows) => rows.map((element) => element.getAttribute("data-chat-id")));

async function openChatPage() {
  await page.goto(`${suite.standIn.pageUrl}/c/${ACME}/chat/13/messages`);
  await row("Geral").waitFor();
}

// Each test loads the page twice; on a loaded machine a load takes seconds.
describe("the sidebar's chat sections", () => {
  it("hide a chat from its row, for good, and show it again from the hidden people", async () => {
    const showHidden = async (name: string) => {
      await chatList().getByRole("button", { name: "Pessoas ocultas" }).click();
      const dialog = page.getByRole("dialog", { name: "Reexibir pessoa" });
      await dialog.locator("li", { hasText: name }).getByRole("button", { name: "Exibir" }).click();
      await dialog.waitFor({ state: "detached" });
      await row(name).waitFor();
    };
    await openChatPage();
    // The fixture's Carla is hidden: showing her keeps the direct section once Bruno is hidden.
    await showHidden("Carla Dias");
    await row("Bruno Lima").hover();
    await row("Bruno Lima").getByRole("button", { name: "Remover conversa" }).click();
    await row("Bruno Lima").waitFor({ state: "detached" });

    await page.reload();
    await row("Carla Dias").waitFor();
    expect(await row("Bruno Lima").count()).toBe(0);
    await showHidden("Bruno Lima");
  }, 120_000);

  it("keep a chat dragged into the favourites, at its place, after a reload", async () => {
    await openChatPage();
    // By the newest message Bruno would come first: the drop puts him after Geral.
    const from = await row("Bruno Lima").boundingBox();
    const to = await row("Geral").boundingBox();
    if (!from || !to) throw new Error("the rows have no box");
    await page.mouse.move(from.x + from.width / 2, from.y + from.height / 2);
    await page.mouse.down();
    await page.mouse.move(from.x + from.width / 2, from.y + from.height / 2 - 12, { steps: 4 });
    // Over the lower half of Geral's row Bruno enters the favourites after it; his new
    // place is then the row under the pointer, just below Geral's.
    await page.mouse.move(to.x + to.width / 2, to.y + to.height * 0.75, { steps: 12 });
    await expect.poll(() => rowIds("favorites"), { timeout: 20_000 }).toEqual(["13", "12"]);
    await page.mouse.move(to.x + to.width / 2, to.y + to.height * 1.5, { steps: 4 });
    await page.mouse.up();
    await expect.poll(() => section("directs").count(), { timeout: 20_000 }).toBe(0);

    await page.reload();
    await row("Geral").waitFor();
    await expect.poll(() => rowIds("favorites"), { timeout: 20_000 }).toEqual(["13", "12"]);
  }, 120_000);
});
