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

const rail = () => page.locator("[data-slot=navigation-rail]");
const section = (name: string) => rail().getByRole("button", { name, exact: true });
const open = (path: string) => page.goto(`${suite.standIn.pageUrl}${path}`);
const at = (path: string) => page.waitForURL(`${suite.standIn.pageUrl}${path}`);

describe("the enterprise frame", () => {
  it("shows the rail and the sidebar, whose sections lead to their pages", async () => {
    await open(`/c/${ACME}`);
    await rail().waitFor();
    await page.locator("[data-slot=sidebar-content][data-section=home]").getByRole("link", { name: "Ambientes" }).waitFor();

    await section("Minhas tarefas").click();
    await at(`/c/${ACME}/my-tasks/list`);
    await page.locator("[data-slot=sidebar-content][data-section=tasks]").waitFor();
    await section("Minhas notas").click();
    await at(`/c/${ACME}/notes`);
    await section("Home").click();
    await at(`/c/${ACME}`);
  });

  it("keeps a dragged sidebar width across a reload", async () => {
    await open(`/c/${ACME}`);
    const edge = page.getByRole("separator", { name: "Redimensionar barra lateral" });
    // The frame may redraw once after landing, between the wait and the box: ask again.
    let box = null;
    while (!box) {
      await edge.waitFor();
      box = await edge.boundingBox();
    }
    const y = box.y + box.height / 2;
    await page.mouse.move(box.x + box.width / 2, y);
    await page.mouse.down();
    await page.mouse.move(box.x + box.width / 2 + 20, y, { steps: 4 });
    await page.mouse.move(box.x + box.width / 2 + 30, y, { steps: 2 });
    await page.mouse.up();
    const stored = await page.waitForFunction(() => window.localStorage.getItem("oxel:sidebar-width"));
    const width = Number(await stored.jsonValue());
    expect(width).toBeGreaterThan(290);

    await page.reload();
    const wrapper = page.locator("[data-slot=sidebar-wrapper]");
    await wrapper.waitFor();
    expect(await wrapper.evaluate((element) => (element as HTMLElement).style.getPropertyValue("--sidebar-width"))).toBe(`${width}px`);
  });

  it("brings the chat button back to the last chat opened", async () => {
    await open(`/c/${ACME}/chat/13/messages`);
    await page.getByRole("heading", { name: "Geral" }).waitFor();
    await section("Minhas tarefas").click();
    await at(`/c/${ACME}/my-tasks/list`);
    await section("Conversas").click();
    await at(`/c/${ACME}/chat/13/messages`);
  });
});
