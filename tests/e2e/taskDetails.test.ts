// Task details in the page: a card opened from a board address (side sheet) and from its
// own page, renamed and read back after a reload; the "full" layout kept across a reload
// and left for the board; a private task refused to another member; a deleted card's
// banner and its restore.
import type { Page } from "playwright-core";
import { beforeEach, describe, expect, it } from "vitest";
import { ANA, BRUNO, signIn } from "./support/session";
import { useCardPages } from "./support/cardPages";
import { ACME, fixture, VENDAS } from "./support/fixtures";

const PROPOSTA = { id: 501, uuid: "7a8b9c0d-1e2f-4a3b-8c5d-6e7f8091a2b3", title: "Proposta comercial" };
const REVISAR = { id: 503, uuid: "9c0d1e2f-3a4b-4c5d-8e7f-8091a2b3c4d5", title: "Revisar proposta" };
const PRIVATE_TASK = "1e2f3a4b-5c6d-4e7f-8091-a2b3c4d5e6f7";
// Waits allow for a loaded machine: the first open loads the task-details modules.
const SLOW = { timeout: 20_000 };
// A test of several page loads, each of which may take its SLOW wait.
const LONG_TEST = 120_000;

const cards = useCardPages(() => [fixture("cards"), fixture("settings")]);
const suite = cards.suite;
const api = cards.api;
let page: Page;

beforeEach(() => {
  page = cards.page;
});

async function storedTitle(id: number): Promise<string | undefined> {
  return (await cards.cardRecords<{ id: number; title: string }>()).find((card) => card.id === id)?.title;
}

const toolbarButton = (name: string) => page.locator("[data-slot=task-toolbar]").getByRole("button", { name, exact: true });
const heading = (title: string) => page.getByRole("heading", { name: title, exact: true });
const path = () => new URL(page.url()).pathname;

const sheetSettled = () => cards.sheetSettled(page);

/** Renames the card shown in the side sheet (the board behind it shows the same title on its face). */
async function rename(from: string, to: string): Promise<void> {
  const sheet = page.locator("[data-slot=task-sheet]");
  await sheet.getByRole("heading", { name: from, exact: true }).click();
  const box = page.getByRole("textbox", { name: "Nome" });
  await box.fill(to);
  await box.press("Enter");
  await sheet.getByRole("heading", { name: to, exact: true }).waitFor();
}

describe("task details", () => {
  it("opens a card from the board's address in the side sheet and from its own page, and keeps a new title", async () => {
    await signIn(page, ANA, suite.standIn.pageUrl);
    await page.goto(`${suite.standIn.pageUrl}/c/${ACME}/e/${VENDAS}/k?task_id=${PROPOSTA.uuid}`);
    const sheet = page.locator("[data-slot=task-sheet]");
    await sheet.getByRole("heading", { name: PROPOSTA.title }).waitFor(SLOW);
    await sheetSettled();

    await rename(PROPOSTA.title, "Proposta assinada");
    await expect.poll(() => storedTitle(PROPOSTA.id), SLOW).toBe("Proposta assinada");
    await page.reload();
    await sheet.getByRole("heading", { name: "Proposta assinada" }).waitFor(SLOW);

    await page.goto(`${suite.standIn.pageUrl}/c/${ACME}/t/${REVISAR.uuid}/card`);
    await heading(REVISAR.title).waitFor(SLOW);
    await expect.poll(path, SLOW).toBe(`/c/${ACME}/e/${VENDAS}/t/${REVISAR.uuid}/card`);
    expect(await sheet.count()).toBe(0);
  }, LONG_TEST);

  it("keeps the full-page layout across a reload and closes back to the board", async () => {
    await signIn(page, ANA, suite.standIn.pageUrl);
    await page.goto(`${suite.standIn.pageUrl}/c/${ACME}/e/${VENDAS}/k?task_id=${PROPOSTA.uuid}`);
    // The sheet's title: the board behind it may be drawing the card's face too.
    await page.locator("[data-slot=task-sheet]").getByRole("heading", { name: PROPOSTA.title, exact: true }).waitFor(SLOW);
    await sheetSettled();
    await toolbarButton("Layout").click();
    // Chosen with the keyboard: a loaded machine may keep the opening menu moving past a click's stability wait.
    await page.getByRole("menuitemcheckbox", { name: "Página inteira" }).press("Enter");
    await expect.poll(path, SLOW).toBe(`/c/${ACME}/t/${PROPOSTA.uuid}/card`);

    await page.reload();
    await heading(PROPOSTA.title).waitFor(SLOW);
    expect(path()).toBe(`/c/${ACME}/t/${PROPOSTA.uuid}/card`);
    await toolbarButton("Fechar").click();
    await expect.poll(() => path() + new URL(page.url()).search, SLOW).toBe(`/c/${ACME}/e/${VENDAS}/k`);
    // The board's page takes the card page's place once it has loaded.
    await expect.poll(() => heading(PROPOSTA.title).count(), SLOW).toBe(0);
  }, LONG_TEST);

  it("tells another member that Ana's private task is not theirs", async () => {
    await signIn(page, BRUNO, suite.standIn.pageUrl);
    await page.goto(`${suite.standIn.pageUrl}/c/${ACME}/t/${PRIVATE_TASK}/card`);
    // The refusal's toast, and the card's page saying so in the card's place.
    const refusal = "Você não tem acesso a esta tarefa.";
    await page.getByRole("region", { name: /Notifications/ }).getByText(refusal).waitFor(SLOW);
    await page.getByRole("main").getByText(refusal).waitFor(SLOW);
  }, LONG_TEST);

  it("shows a deleted card's banner and restores it", async () => {
    expect((await api(`/card/${REVISAR.id}`, { method: "DELETE" })).status).toBe(200);
    await signIn(page, ANA, suite.standIn.pageUrl);
    await page.goto(`${suite.standIn.pageUrl}/c/${ACME}/e/${VENDAS}/k?task_id=${REVISAR.uuid}`);
    await page.getByText("Esta tarefa foi excluída e não é possível editá-la.").waitFor(SLOW);
    await page.getByRole("button", { name: "Desfazer exclusão" }).click();
    await page.getByText("Tarefa restaurada com sucesso").waitFor(SLOW);
    await expect.poll(() => storedTitle(REVISAR.id), SLOW).toBe(REVISAR.title);
  }, LONG_TEST);
});
