// The kanban board against the stand-in: a generated board's column scrolled through its
// pages, a column off to the side that draws and pages only once scrolled to, a collapsed
// column that stays collapsed after a reload, the search, a filter kept through its
// layers, a card created in a column's inline form, and a cover read from the storage.
import type { Page } from "playwright-core";
import { beforeEach, describe, expect, it } from "vitest";
import { ACME, VENDAS } from "./support/fixtures";
import { useContexts, WIDE } from "./support/pages";
import { ANA, signIn } from "./support/session";
import { resetStandIn } from "./support/standIn";
import { useStandInAndBrowser } from "./support/suite";

const BOARD = `/c/${ACME}/e/${VENDAS}/k`;
const SUPORTE = "5e0c2a8e-1b2d-4c3e-9f4a-000000001050";
const OTHER_ENVIRONMENT = { environments: [{ id: 1050, uuid: SUPORTE, name: "Suporte", enterprise_id: 3, card_painel_size: "sidebar", members: [1] }] };

// a 1×1 PNG, for a cover that really loads
const ONE_PIXEL_PNG = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNkYAAAAAYAAjCB0C8AAAAASUVORK5CYII=";

const suite = useStandInAndBrowser();
const contexts = useContexts(suite);
let columnIds: number[] = [];

beforeEach(async () => {
  await resetStandIn(suite.standIn, [OTHER_ENVIRONMENT]);
  const answer = await fetch(`${suite.standIn.apiUrl}/__standin/board/generate`, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify({ environment_id: 9, columns: 3, cards: 30 }),
  });
  expect(answer.status).toBe(200);
  columnIds = ((await answer.json()) as { columns: { id: number }[] }).columns.map((column) => column.id);
  suite.standIn.state.requests.splice(0);
});

async function openBoard(): Promise<Page> {
  const page = await contexts.newPage({ viewport: WIDE });
  await signIn(page, ANA, suite.standIn.pageUrl);
  return showBoard(page);
}

async function showBoard(page: Page): Promise<Page> {
  await page.goto(`${suite.standIn.pageUrl}${BOARD}`);
  await page.getByRole("region", { name: "Coluna 1" }).waitFor({ timeout: 30_000 });
  return page;
}

const column = (page: Page, name: string) => page.getByRole("region", { name });
const queriesOf = (path: string) => suite.standIn.state.requests.filter((request) => request.path === path).map((request) => request.query as Record<string, string>);
const headings = (page: Page, name: string) => column(page, name).getByRole("heading", { level: 3 }).allTextContents();
const pageRequests = (columnId: number) => queriesOf(`/pipeline/cards/${columnId}`).map((query) => query.nextPage);

describe("the kanban board", () => {
  it("scrolls a generated column through its pages to its last card", { timeout: 120_000 }, async () => {
    const page = await openBoard();
    const first = column(page, "Coluna 1");
    await expect.poll(() => first.getByTestId("column-count").textContent()).toBe("30");
    // A new page's first synchronisation refetches the pages the column has loaded by then
    // (the second one may be among them): the scrolling's own requests are those after it.
    await expect.poll(() => page.getByText("Sincronizando…").count(), { timeout: 30_000 }).toBe(0);
    const before = pageRequests(columnIds[0]);
    const loaded = Math.max(1, ...before.map(Number));
    const body = first.locator("[data-slot=column-body]");
    await expect
      .poll(
        async () => {
          await body.evaluate((element) => element.scrollTo({ top: element.scrollHeight }));
          return first.getByRole("heading", { name: "Cartão 1.30", exact: true }).count();
        },
        { timeout: 60_000, interval: 250 },
      )
      .toBe(1);
    expect(pageRequests(columnIds[0]).slice(before.length)).toEqual(["2", "3", "4"].filter((next) => Number(next) > loaded));
  });

  it("draws a column's cards, and pages it, only once the board is scrolled near it", { timeout: 120_000 }, async () => {
    const generated = await fetch(`${suite.standIn.apiUrl}/__standin/board/generate`, {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify({ environment_id: 9, columns: 8, cards: 20 }),
    });
    const lastId = ((await generated.json()) as { columns: { id: number }[] }).columns.at(-1)?.id ?? 0;
    const page = await openBoard();
    const last = column(page, "Coluna 8");
    await expect.poll(() => last.getByTestId("column-count").textContent(), { timeout: 30_000 }).toBe("20");
    await column(page, "Coluna 1").getByRole("heading", { name: "Cartão 1.1", exact: true }).waitFor({ timeout: 30_000 });
    await page.waitForTimeout(1_500);
    expect(await headings(page, "Coluna 8")).toEqual([]);
    expect(pageRequests(lastId).includes("3")).toBe(false);

    await page.locator("[data-slot=kanban-board]").evaluate((row) => row.scrollTo({ left: row.scrollWidth }));
    await last.getByRole("heading", { name: "Cartão 8.1", exact: true }).waitFor({ timeout: 30_000 });
  });

  it("keeps a collapsed column collapsed after a reload", { timeout: 90_000 }, async () => {
    const page = await openBoard();
    await column(page, "Coluna 2").getByRole("button", { name: "Recolher coluna" }).click();
    await page.getByRole("button", { name: "Coluna 2" }).waitFor();
    await page.reload();
    await column(page, "Coluna 1").waitFor({ timeout: 30_000 });
    await page.getByRole("button", { name: "Coluna 2" }).waitFor();
    expect(await column(page, "Coluna 2").count()).toBe(0);
    await page.getByRole("button", { name: "Coluna 2" }).press("Enter");
    await column(page, "Coluna 2").waitFor();
  });

  it("shows a pushed batch update on its card's face", { timeout: 90_000 }, async () => {
    const page = await openBoard();
    const channel = "private-dev.enterprise.3.environment.9";
    await expect.poll(() => suite.standIn.realtime.channelsInfo()[channel]?.subscription_count ?? 0, { timeout: 30_000 }).toBeGreaterThan(0);
    const records = (await (await fetch(`${suite.standIn.apiUrl}/__standin/cards/records`)).json()) as { cards: { id: number; title: string }[] };
    const card = records.cards.find((entry) => entry.title === "Cartão 2.3");
    const pushed = await fetch(`${suite.standIn.apiUrl}/__standin/realtime/events`, {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify({ name: "cards.batch-updated", channel, data: { updates: [{ card_id: card?.id, title: "Renomeado ao vivo" }] } }),
    });
    expect(pushed.status).toBe(200);
    await column(page, "Coluna 2").getByRole("heading", { name: "Renomeado ao vivo" }).waitFor({ timeout: 30_000 });
    expect(await column(page, "Coluna 1").getByRole("heading", { name: "Renomeado ao vivo" }).count()).toBe(0);
  });

  it("shows an image attached to a card as its cover, read from the storage address the answer gave", { timeout: 90_000 }, async () => {
    const records = (await (await fetch(`${suite.standIn.apiUrl}/__standin/cards/records`)).json()) as { cards: { uuid: string; title: string }[] };
    const card = records.cards.find((entry) => entry.title === "Cartão 1.2");
    const form = new FormData();
    form.append("file", new Blob([Buffer.from(ONE_PIXEL_PNG, "base64")], { type: "image/png" }), "capa.png");
    const attached = await fetch(`${suite.standIn.apiUrl}/api/cards/${card?.uuid}/annexes`, { method: "POST", body: form, headers: { Authorization: `Bearer ${ANA.token}` } });
    const { last_annex: cover } = (await attached.json()) as { last_annex: { url: string } };
    expect(cover.url.startsWith(`${suite.standIn.apiUrl}/storage/annexes/`)).toBe(true);
    const page = await openBoard();
    const image = column(page, "Coluna 1").locator("[data-slot=face-cover]");
    await expect.poll(() => image.evaluate((element: HTMLImageElement) => element.complete && element.naturalWidth), { timeout: 30_000 }).toBe(1);
    expect(await image.getAttribute("src")).toBe(cover.url);
  });

  it("asks the server for the longest word and shows the cards holding every word", { timeout: 90_000 }, async () => {
    const page = await openBoard();
    await page.getByRole("button", { name: "Pesquisar", exact: true }).click();
    await page.getByRole("textbox", { name: "Pesquisar" }).fill("1.2 Cartão");
    await expect.poll(() => headings(page, "Coluna 1"), { timeout: 30_000 }).toEqual(["Cartão 1.2"]);
    expect(await headings(page, "Coluna 2")).toEqual([]);
    expect(queriesOf("/environment/9/board").at(-1)?.search).toBe("Cartão");

    await page.getByRole("textbox", { name: "Pesquisar" }).fill("1.3");
    await expect.poll(() => headings(page, "Coluna 1"), { timeout: 30_000 }).toEqual(["Cartão 1.3", "Cartão 1.30"]);
    expect(queriesOf("/environment/9/board").at(-1)?.search).toBe("1.3");
  });

  it("keeps a filter through a reload, a switch to another environment and back, and in a fresh tab", { timeout: 180_000 }, async () => {
    const page = await openBoard();
    const urgent = ["Cartão 1.5", "Cartão 1.10", "Cartão 1.15", "Cartão 1.20", "Cartão 1.25", "Cartão 1.30"];
    await page.getByRole("button", { name: "Filtros" }).click();
    await page.getByRole("button", { name: /^Prioridade/ }).click();
    await page.getByRole("option", { name: "Urgente" }).click();
    await page.keyboard.press("Escape");
    await expect.poll(() => headings(page, "Coluna 1"), { timeout: 30_000 }).toEqual(urgent);
    const filterSaves = () => suite.standIn.state.requests.filter((request) => request.method === "PUT" && request.path === "/environments/9/my-session-filters").length;
    await expect.poll(filterSaves, { timeout: 30_000 }).toBeGreaterThan(0);

    await page.reload();
    await expect.poll(() => headings(page, "Coluna 1"), { timeout: 30_000 }).toEqual(urgent);

    const tree = page.getByRole("list", { name: "Ambientes" });
    await tree.locator('[data-item="ambiente_1050"]').click();
    await page.waitForURL((url) => url.pathname.includes(SUPORTE), { timeout: 30_000 });
    await tree.locator('[data-item="ambiente_9"]').click();
    await page.waitForURL((url) => url.pathname.includes(VENDAS), { timeout: 30_000 });
    await expect.poll(() => headings(page, "Coluna 1"), { timeout: 30_000 }).toEqual(urgent);

    const fresh = await showBoard(await page.context().newPage());
    await expect.poll(() => headings(fresh, "Coluna 1"), { timeout: 30_000 }).toEqual(urgent);
  });

  it("keeps a card created in a column's inline form after a reload", { timeout: 120_000 }, async () => {
    const page = await openBoard();
    const first = column(page, "Coluna 1");
    await first.getByRole("button", { name: "Adicionar novo" }).click();
    const name = first.getByRole("textbox", { name: "Digite a tarefa" });
    await name.fill("Ligar para o cliente");
    await name.press("Enter");
    await expect.poll(() => headings(page, "Coluna 1"), { timeout: 30_000 }).toContain("Ligar para o cliente");
    expect((await headings(page, "Coluna 1"))[0]).toBe("Ligar para o cliente");
    await page.getByText("Tarefa criada com sucesso!").waitFor({ timeout: 30_000 });
    const records = async () => ((await (await fetch(`${suite.standIn.apiUrl}/__standin/cards/records`)).json()) as { cards: { title: string }[] }).cards;
    expect((await records()).some((card) => card.title === "Ligar para o cliente")).toBe(true);

    await page.reload();
    await column(page, "Coluna 1").waitFor({ timeout: 30_000 });
    await expect.poll(() => column(page, "Coluna 1").getByTestId("column-count").textContent(), { timeout: 30_000 }).toBe("31");
    expect((await headings(page, "Coluna 1"))[0]).toBe("Ligar para o cliente");
  });
});
