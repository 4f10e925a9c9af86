// The global search: Ctrl+K, a search, and a card of another environment chosen, which
// lands on that environment's board with the card's details open.
import type { Page } from "playwright-core";
import { beforeEach, describe, expect, it } from "vitest";
import { ACME, fixture, VENDAS } from "./support/fixtures";
import { usePage, WIDE } from "./support/pages";
import { ANA, signIn } from "./support/session";
import { useStandInAndBrowser } from "./support/suite";

const SUPORTE = "1a2b3c4d-5e6f-4a7b-8c9d-0e1f2a3b4c5d";
const CONTRATO = "8b9c0d1e-2f3a-4b4c-9d6e-7f8091a2b3c4";
// Waits allow for a loaded machine: the first open loads the board and task-details modules.
const SLOW = { timeout: 20_000 };
// Sign-in, the first board and the card's board, each of which may take its SLOW wait.
const LONG_TEST = 90_000;

const suite = useStandInAndBrowser();
const opened = usePage(suite, { fixtures: () => [fixture("cards")], viewport: WIDE });
let page: Page;

beforeEach(() => {
  page = opened.page;
});

describe("the search palette", () => {
  it("finds a card of another environment and opens it on that environment's board", async () => {
    await signIn(page, ANA, suite.standIn.pageUrl);
    await page.goto(`${suite.standIn.pageUrl}/c/${ACME}/e/${VENDAS}/k`);
    // The frame is shown, so its keys are listened to.
    await page.getByRole("button", { name: "Suporte", exact: true }).waitFor(SLOW);

    await page.keyboard.press("Control+k");
    const palette = page.getByRole("dialog", { name: "Pesquisar" });
    await palette.getByRole("combobox").waitFor(SLOW);
    await palette.getByRole("combobox").fill("contr");
    const result = palette.getByRole("option", { name: /Contrato/ });
    await result.waitFor(SLOW);
    await result.click();

    await expect.poll(() => new URL(page.url()).pathname, SLOW).toBe(`/c/${ACME}/e/${SUPORTE}/k`);
    expect(new URL(page.url()).searchParams.get("task_id")).toBe(CONTRATO);
    await page.locator("[data-slot=task-sheet]").getByRole("heading", { name: "Contrato" }).waitFor(SLOW);
    expect(await palette.count()).toBe(0);
  }, LONG_TEST);
});
