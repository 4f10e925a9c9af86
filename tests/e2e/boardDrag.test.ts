// Dragging on the kanban board with real pointer events against the stand-in: a card into
// another column at a chosen place and then within its column, kept after a reload; a card
// dropped while its inline create is still on its way; a drop within a column under another
// sort put back with the hint; a column dragged to another place; and a column created,
// renamed and deleted.
import type { Locator, Page } from "playwright-core";
import { beforeEach, describe, expect, it } from "vitest";
import { ACME, VENDAS } from "./support/fixtures";
import { useContexts, WIDE } from "./support/pages";
import { ANA, signIn } from "./support/session";
import { resetStandIn } from "./support/standIn";
import { useStandInAndBrowser } from "./support/suite";

const BOARD = `/c/${ACME}/e/${VENDAS}/k`;
const WAIT = { timeout: 30_000 };

const suite = useStandInAndBrowser();
const contexts = useContexts(suite);

beforeEach(async () => {
  await resetStandIn(suite.standIn);
  const answer = await fetch(`${suite.standIn.apiUrl}/__standin/board/generate`, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify({ environment_id: 9, columns: 3, cards: 4 }),
  });
  expect(answer.status).toBe(200);
});

async function openBoard(query = ""): Promise<Page> {
  const page = await contexts.newPage({ viewport: WIDE });
  await signIn(page, ANA, suite.standIn.pageUrl);
  await page.goto(`${suite.standIn.pageUrl}${BOARD}${query}`);
  await column(page, "Coluna 1").getByRole("heading", { name: "Cartão 1.1", exact: true }).waitFor(WAIT);
  return page;
}

const column = (page: Page, name: string) => page.getByRole("region", { name });
const headings = (page: Page, name: string) => column(page, name).getByRole("heading", { level: 3 }).allTextContents();
const card = (page: Page, columnName: string, title: string) => column(page, columnName).getByRole("heading", { name: title, exact: true });

async function centre(locator: Locator): Promise<{ x: number; y: number }> {
  const box = await locator.boundingBox();
  if (!box) throw new Error("not on screen");
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

/** Presses on `from`, moves past the 3 px start in small steps, then to `to` (re-read once the drag runs) and lets go. */
async function drag(page: Page, from: Locator, to: () => Locator): Promise<void> {
  const start = await centre(from);
  await page.mouse.move(start.x, start.y);
  await page.mouse.down();
  for (let step = 1; step <= 5; step += 1) await page.mouse.move(start.x + step * 2, start.y + step * 2);
  const end = await centre(to());
  await page.mouse.move(end.x, end.y, { steps: 12 });
  await page.mouse.move(end.x, end.y + 1);
  await page.mouse.up();
}

/** The titles of a column's cards in the stand-in's order. */
async function storedOrder(columnName: string): Promise<string[]> {
  const records = (await (await fetch(`${suite.standIn.apiUrl}/__standin/cards/records`)).json()) as {
    cards: { title: string; card_pivots: { pipeline_id: number; sort_card: number }[] }[];
    columns: { id: number; name: string }[];
  };
  const id = records.columns.find((entry) => entry.name === columnName)?.id;
  return records.cards
    .flatMap((entry) => entry.card_pivots.filter((pivot) => pivot.pipeline_id === id).map((pivot) => [pivot.sort_card, entry.title] as const))
    .sort(([a], [b]) => a - b)
    .map(([, title]) => title);
}

describe("dragging cards", () => {
  it("drops a card into another column at a chosen place, then moves it within that column; the order survives a reload", { timeout: 120_000 }, async () => {
    const page = await openBoard();
    await drag(page, card(page, "Coluna 1", "Cartão 1.1"), () => card(page, "Coluna 2", "Cartão 2.3"));
    await expect.poll(() => headings(page, "Coluna 2"), WAIT).toEqual(["Cartão 2.1", "Cartão 2.2", "Cartão 1.1", "Cartão 2.3", "Cartão 2.4"]);
    await expect.poll(() => storedOrder("Coluna 2"), WAIT).toEqual(["Cartão 2.1", "Cartão 2.2", "Cartão 1.1", "Cartão 2.3", "Cartão 2.4"]);
    expect(await headings(page, "Coluna 1")).toEqual(["Cartão 1.2", "Cartão 1.3", "Cartão 1.4"]);

    await drag(page, card(page, "Coluna 2", "Cartão 2.1"), () => card(page, "Coluna 2", "Cartão 2.3"));
    const expected = ["Cartão 2.2", "Cartão 1.1", "Cartão 2.3", "Cartão 2.1", "Cartão 2.4"];
    await expect.poll(() => storedOrder("Coluna 2"), WAIT).toEqual(expected);
    expect(await headings(page, "Coluna 2")).toEqual(expected);

    await page.reload();
    await card(page, "Coluna 2", "Cartão 2.1").waitFor(WAIT);
    await expect.poll(() => headings(page, "Coluna 2"), WAIT).toEqual(expected);
    await expect.poll(() => column(page, "Coluna 1").getByTestId("column-count").textContent(), WAIT).toBe("3");
  });

  it("keeps the place of a card dropped in another column while its inline create was on its way, also on the server", { timeout: 120_000 }, async () => {
    const page = await openBoard();
    let release: () => void = () => undefined;
    const answered = new Promise<void>((resolve) => (release = resolve));
    await page.route(
      (url) => url.pathname === "/api/card",
      async (route) => {
        if (route.request().method() === "POST") await answered;
        await route.continue();
      },
    );
    await column(page, "Coluna 1").getByRole("button", { name: "Adicionar novo" }).click();
    await column(page, "Coluna 1").getByRole("textbox", { name: "Digite a tarefa" }).fill("Ligar");
    await page.keyboard.press("Enter");
    await drag(page, card(page, "Coluna 1", "Ligar"), () => card(page, "Coluna 2", "Cartão 2.3"));
    const expected = ["Cartão 2.1", "Cartão 2.2", "Ligar", "Cartão 2.3", "Cartão 2.4"];
    await expect.poll(() => headings(page, "Coluna 2"), WAIT).toEqual(expected);

    release();
    await expect.poll(() => storedOrder("Coluna 2"), WAIT).toEqual(expected);
    expect(await storedOrder("Coluna 1")).toEqual(["Cartão 1.1", "Cartão 1.2", "Cartão 1.3", "Cartão 1.4"]);
    await page.reload();
    await card(page, "Coluna 2", "Ligar").waitFor(WAIT);
    expect(await headings(page, "Coluna 2")).toEqual(expected);
  });

  it("puts a card dropped within its column back under the newest-first sort, with the hint", { timeout: 90_000 }, async () => {
    const page = await openBoard("?board_sort_by=created_at&board_order=desc");
    await expect.poll(() => headings(page, "Coluna 1"), WAIT).toEqual(["Cartão 1.4", "Cartão 1.3", "Cartão 1.2", "Cartão 1.1"]);
    const requestsBefore = suite.standIn.state.requests.filter((request) => request.path === "/card/order").length;
    await drag(page, card(page, "Coluna 1", "Cartão 1.4"), () => card(page, "Coluna 1", "Cartão 1.2"));
    await page.getByText("Para reordenar dentro da coluna, use a ordenação Personalizado.").waitFor(WAIT);
    expect(await headings(page, "Coluna 1")).toEqual(["Cartão 1.4", "Cartão 1.3", "Cartão 1.2", "Cartão 1.1"]);
    expect(suite.standIn.state.requests.filter((request) => request.path === "/card/order")).toHaveLength(requestsBefore);
  });
});

/** The stand-in's columns of Vendas by `sort`. */
async function storedColumns(): Promise<string[]> {
  const records = (await (await fetch(`${suite.standIn.apiUrl}/__standin/cards/records`)).json()) as { columns: { name: string; sort: number; environment_id: number }[] };
  return records.columns
    .filter((entry) => entry.environment_id === 9)
    .sort((a, b) => a.sort - b.sort)
    .map((entry) => entry.name);
}

const shownColumns = (page: Page) => page.locator("[data-slot=kanban-column]").evaluateAll((sections) => sections.map((section) => section.getAttribute("aria-label")));

describe("column operations", () => {
  it("drags a column by its header to another place, kept after a reload", { timeout: 120_000 }, async () => {
    const page = await openBoard();
    await drag(page, column(page, "Coluna 1").getByTestId("column-count"), () => column(page, "Coluna 3").getByTestId("column-count"));
    await expect.poll(() => storedColumns(), WAIT).toEqual(["Coluna 2", "Coluna 3", "Coluna 1"]);
    expect(await shownColumns(page)).toEqual(["Coluna 2", "Coluna 3", "Coluna 1"]);
    await page.reload();
    await card(page, "Coluna 1", "Cartão 1.1").waitFor(WAIT);
    expect(await shownColumns(page)).toEqual(["Coluna 2", "Coluna 3", "Coluna 1"]);
  });

  it("creates a column with a colour, renames it and deletes it into the trash", { timeout: 120_000 }, async () => {
    const page = await openBoard();
    await page.getByRole("button", { name: "Nova Coluna" }).click();
    await page.getByRole("textbox", { name: "Nome da coluna" }).fill("Revisão");
    await page.getByRole("button", { name: "Ícone" }).last().click();
    await page.getByRole("button", { name: "Selecionar cor Green", exact: true }).click();
    await page.getByRole("button", { name: "Salvar" }).click();
    await column(page, "Revisão").waitFor(WAIT);
    await expect.poll(() => storedColumns(), WAIT).toEqual(["Coluna 1", "Coluna 2", "Coluna 3", "Revisão"]);

    await column(page, "Revisão").getByRole("button", { name: "Renomear Revisão" }).click();
    await column(page, "Revisão").getByRole("textbox", { name: "Nome da coluna" }).fill("Revisado");
    await expect.poll(() => storedColumns(), WAIT).toEqual(["Coluna 1", "Coluna 2", "Coluna 3", "Revisado"]);
    await page.keyboard.press("Enter");
    await column(page, "Revisado").waitFor(WAIT);

    await column(page, "Revisado").getByRole("button", { name: "Opções" }).click();
    await page.getByRole("menuitem", { name: "Excluir" }).click();
    await page.getByRole("alertdialog").getByRole("button", { name: "Excluir" }).click();
    await expect.poll(() => storedColumns(), WAIT).toEqual(["Coluna 1", "Coluna 2", "Coluna 3"]);
    await expect.poll(() => column(page, "Revisado").count(), WAIT).toBe(0);
    await page.reload();
    await card(page, "Coluna 1", "Cartão 1.1").waitFor(WAIT);
    expect(await shownColumns(page)).toEqual(["Coluna 1", "Coluna 2", "Coluna 3"]);
  });
});
