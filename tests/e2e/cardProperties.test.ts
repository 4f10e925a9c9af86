// The properties panel of a card: Ana changes its priority, e-mail, phone and column,
// shares it to two more environments and takes one share back, and after a reload every
// change is there; Bruno, who may only view Vendas, finds every row locked.
import type { Page } from "playwright-core";
import { beforeEach, describe, expect, it } from "vitest";
import { ANA, BRUNO, signIn } from "./support/session";
import { useCardPages } from "./support/cardPages";
import { ACME, fixture, VENDAS } from "./support/fixtures";

const PROPOSTA = { id: 501, uuid: "7a8b9c0d-1e2f-4a3b-8c5d-6e7f8091a2b3", title: "Proposta comercial" };
// Bruno may only view Vendas; Ana also edits Obras and Compras.
const PLACES = {
  environments: [
    { id: 9, uuid: VENDAS, name: "Vendas", enterprise_id: 3, members: [1, 2], roles: { "2": "view" } },
    { id: 12, uuid: "7b8c9d0e-1f2a-4b3c-8d4e-5f6a7b8c9d0e", name: "Obras", enterprise_id: 3, members: [1] },
    { id: 13, uuid: "8c9d0e1f-2a3b-4c5d-9e6f-7a8b9c0d1e2f", name: "Compras", enterprise_id: 3, members: [1] },
  ],
  columns: [
    { id: 121, uuid: "9d0e1f2a-3b4c-4d5e-8f70-8b9c0d1e2f3a", name: "Lista", environment_id: 12, sort: 1 },
    { id: 131, uuid: "0e1f2a3b-4c5d-4e6f-9a81-9c0d1e2f3a4b", name: "Pedidos", environment_id: 13, sort: 1 },
  ],
};
// Waits allow for a loaded machine: the first open loads the task-details modules.
const SLOW = { timeout: 20_000 };
const LONG_TEST = 150_000;

interface StoredCard {
  id: number;
  priority: string | null;
  email?: string | null;
  phone?: string | null;
  card_pivots: { id: number; environment_id: number; pipeline_id: number }[];
}

const cards = useCardPages(() => [fixture("cards"), fixture("settings"), PLACES]);
const suite = cards.suite;
let page: Page;

beforeEach(() => {
  page = cards.page;
});

const stored = async () => (await cards.cardRecords<StoredCard>()).find((card) => card.id === PROPOSTA.id);
const places = async () => (await stored())?.card_pivots.map((place) => [place.environment_id, place.pipeline_id]);
const panelOf = (on: Page) => on.locator("[data-slot=task-properties-panel]");
const row = (on: Page, label: string) => panelOf(on).locator("[data-slot=panel-row]", { has: on.getByText(label, { exact: true }) });

async function openCardPage(on: Page) {
  await on.goto(`${suite.standIn.pageUrl}/c/${ACME}/t/${PROPOSTA.uuid}/card`);
  await on.getByRole("heading", { name: PROPOSTA.title, exact: true }).waitFor(SLOW);
  await panelOf(on).getByText("Campos padrões").waitFor(SLOW);
}

/** Shares the card to the environment and waits for the server's place (its pill can then be taken away). */
async function shareTo(name: string) {
  await row(page, "Compartilhar").getByRole("button", { name: "Compartilhar em outro ambiente ou tarefa" }).click(SLOW);
  await page.getByRole("option", { name }).click(SLOW);
  await row(page, "Compartilhar").getByRole("button", { name: `Remover compartilhamento: ${name}` }).waitFor(SLOW);
}

describe("the properties panel", () => {
  it("keeps Ana's priority, e-mail, phone, column and shares after a reload", async () => {
    await signIn(page, ANA, suite.standIn.pageUrl);
    await openCardPage(page);
    const panel = panelOf(page);

    await panel.getByRole("button", { name: "Prioridade" }).click();
    await page.getByRole("menuitemcheckbox", { name: "Baixa" }).click(SLOW);
    await expect.poll(async () => (await stored())?.priority, SLOW).toBe("Baixa");

    await panel.getByRole("textbox", { name: "E-mail" }).fill("cliente@acme.com");
    await panel.getByRole("textbox", { name: "E-mail" }).press("Tab");
    await expect.poll(async () => (await stored())?.email, SLOW).toBe("cliente@acme.com");

    await panel.getByRole("textbox", { name: "Telefone" }).fill("11987654321");
    await panel.getByRole("textbox", { name: "Telefone" }).press("Tab");
    await expect.poll(async () => (await stored())?.phone, SLOW).toBe("5511987654321");

    await row(page, "Ambiente").getByRole("button", { name: "A fazer" }).click();
    await page.getByRole("menuitemcheckbox", { name: "Feito" }).click(SLOW);
    await expect.poll(places, SLOW).toEqual([[9, 92]]);

    await shareTo("Obras");
    await shareTo("Compras");
    await expect.poll(places, SLOW).toEqual([[9, 92], [12, 121], [13, 131]]);
    await row(page, "Compartilhar").getByRole("button", { name: "Remover compartilhamento: Obras" }).click(SLOW);
    await expect.poll(places, SLOW).toEqual([[9, 92], [13, 131]]);

    await page.reload();
    await openCardPage(page);
    await panel.getByRole("button", { name: "Prioridade" }).filter({ hasText: "Baixa" }).waitFor(SLOW);
    expect(await panel.getByRole("textbox", { name: "E-mail" }).inputValue()).toBe("cliente@acme.com");
    expect((await panel.getByRole("textbox", { name: "Telefone" }).inputValue()).replace(/\D/g, "")).toBe("11987654321");
    await row(page, "Ambiente").getByRole("button", { name: "Feito" }).waitFor(SLOW);
    await row(page, "Compartilhar").locator("[data-slot=place-pill]", { hasText: "Pedidos" }).waitFor(SLOW);
    expect(await row(page, "Compartilhar").locator("[data-slot=place-pill]").count()).toBe(1);
  }, LONG_TEST);

  it("shows Bruno, who may only view, every row locked", async () => {
    await signIn(page, BRUNO, suite.standIn.pageUrl);
    await openCardPage(page);
    const panel = panelOf(page);
    expect(await panel.getByRole("textbox", { name: "E-mail" }).isDisabled()).toBe(true);
    expect(await panel.getByRole("textbox", { name: "Telefone" }).isDisabled()).toBe(true);
    expect(await panel.getByRole("button", { name: "Prioridade" }).isDisabled()).toBe(true);
    expect(await panel.getByRole("button", { name: "Prazo", exact: true }).isDisabled()).toBe(true);
    expect(await panel.getByRole("button", { name: "Compartilhar em outro ambiente ou tarefa" }).count()).toBe(0);
    expect(await panel.getByRole("button", { name: "Novo campo personalizado" }).count()).toBe(0);
    expect(await panel.locator("[data-slot=panel-row]:not([data-locked])").count()).toBe(0);
  }, LONG_TEST);
});
