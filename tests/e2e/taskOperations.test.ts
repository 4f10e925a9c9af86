// Status, move and delete of a task in the page: Ana completes a card from its Status row,
// meets the pending items of a card with an open subtask and finishes them, moves a card to
// a column of another environment and deletes one from the header, each kept across a
// reload; Bruno, who only views the environment, cannot change the status.
import type { Page } from "playwright-core";
import { beforeEach, describe, expect, it } from "vitest";
import { ACME, fixture, VENDAS } from "./support/fixtures";
import { usePage } from "./support/pages";
import { ANA, BRUNO, signIn, type Account } from "./support/session";
import { useStandInAndBrowser } from "./support/suite";
import { openAndPick } from "./support/openAndPick";

const PROPOSTA = { id: 501, uuid: "7a8b9c0d-1e2f-4a3b-8c5d-6e7f8091a2b3", title: "Proposta comercial" };
const REVISAR = { id: 503, uuid: "9c0d1e2f-3a4b-4c5d-8e7f-8091a2b3c4d5", title: "Revisar proposta" };
// Bruno views Vendas; Ana also owns Marketing, with two columns.
const PLACES = {
  environments: [
    { id: 9, uuid: VENDAS, name: "Vendas", enterprise_id: 3, card_painel_size: "sidebar", members: [1, 2], roles: { "2": "view" } },
    { id: 12, uuid: "3c4d5e6f-7a8b-4c9d-8e0f-1a2b3c4d5e6f", name: "Marketing", enterprise_id: 3, card_painel_size: "sidebar", members: [1] },
  ],
  columns: [
    { id: 121, uuid: "4d5e6f70-8192-4a3b-8c4d-5e6f70819203", name: "Ideias", environment_id: 12, sort: 1 },
    { id: 122, uuid: "5e6f7081-92a3-4b4c-9d5e-6f7081920314", name: "Pronto", environment_id: 12, sort: 2 },
  ],
};
// Waits allow for a loaded machine: the first open loads the task-details modules.
const SLOW = { timeout: 20_000 };
const LONG_TEST = 120_000;

const suite = useStandInAndBrowser();
const opened = usePage(suite, { fixtures: () => [fixture("cards"), fixture("settings"), PLACES] });
let page: Page;

beforeEach(() => {
  page = opened.page;
});

interface StoredCard {
  id: number;
  finished_at: string | null;
  card_pivots: { environment_id: number; pipeline_id: number }[];
  deleted_at?: string;
}

async function records(): Promise<{ cards: StoredCard[]; trash: { cards: StoredCard[] } }> {
  const answer = await fetch(`${suite.standIn.apiUrl}/__standin/cards/records`);
  return (await answer.json()) as { cards: StoredCard[]; trash: { cards: StoredCard[] } };
}

const stored = async (id: number) => (await records()).cards.find((card) => card.id === id);

/** The card on its own page, where no sliding sheet moves the dialogs opened over it. */
async function openCard(account: Account, uuid: string, title: string): Promise<void> {
  await signIn(page, account, suite.standIn.pageUrl);
  await page.goto(`${suite.standIn.pageUrl}/c/${ACME}/t/${uuid}/card`);
  await page.getByRole("heading", { name: title, exact: true }).waitFor(SLOW);
}

const statusRow = () => page.locator("[data-slot=task-properties-panel] [data-slot=finish-task-button]");
/** Picks an entry of the header's actions menu. */
const toolbarAction = (name: string) =>
  openAndPick(
    () => page.locator("[data-slot=task-toolbar]").getByRole("button", { name: "Ação", exact: true }).click(),
    page.getByRole("menuitem", { name, exact: true }),
  );

async function chooseStatus(status: string): Promise<void> {
  await statusRow().click();
  await page.getByRole("menuitemcheckbox", { name: status }).click();
}

describe("task status, move and delete", () => {
  it("completes a card from its Status row, and one with an open subtask after finishing it", async () => {
    await openCard(ANA, REVISAR.uuid, REVISAR.title);
    await expect.poll(() => statusRow().getAttribute("data-status"), SLOW).toBe("pending");
    await chooseStatus("Concluída");
    await expect.poll(async () => (await stored(REVISAR.id))?.finished_at ?? null, SLOW).toBeTypeOf("string");
    await page.reload();
    await expect.poll(() => statusRow().getAttribute("data-status"), SLOW).toBe("completed");

    // Reopened, the subtask holds its parent back.
    await chooseStatus("Pendente");
    await expect.poll(async () => (await stored(REVISAR.id))?.finished_at ?? null, SLOW).toBeNull();
    await page.goto(`${suite.standIn.pageUrl}/c/${ACME}/t/${PROPOSTA.uuid}/card`);
    await page.getByRole("heading", { name: PROPOSTA.title, exact: true }).waitFor(SLOW);
    await chooseStatus("Concluída");
    const dialog = page.getByRole("dialog", { name: "Existem pendências nesta tarefa" });
    await dialog.getByText("Subtarefas (1)").waitFor(SLOW);
    await dialog.getByText(REVISAR.title).waitFor();
    await dialog.getByRole("button", { name: "Concluir todas as pendentes" }).click();
    await expect.poll(async () => [(await stored(REVISAR.id))?.finished_at !== null, (await stored(PROPOSTA.id))?.finished_at !== null], SLOW).toEqual([true, true]);
    await page.reload();
    await expect.poll(() => statusRow().getAttribute("data-status"), SLOW).toBe("completed");
  }, LONG_TEST);

  it("moves a card to a column of another environment, kept after a reload", async () => {
    await openCard(ANA, REVISAR.uuid, REVISAR.title);
    await toolbarAction("Mover");
    const dialog = page.getByRole("dialog", { name: "Mover tarefa" });
    await dialog.getByRole("combobox").click();
    await page.getByRole("option", { name: "Marketing" }).click();
    await dialog.getByRole("radio", { name: "Ideias", checked: true }).waitFor(SLOW);
    await dialog.getByRole("radio", { name: "Pronto" }).click();
    await dialog.getByRole("button", { name: "Mover", exact: true }).click();
    await page.getByText("Tarefa movida com sucesso!").waitFor(SLOW);
    await expect.poll(async () => (await stored(REVISAR.id))?.card_pivots.map((place) => [place.environment_id, place.pipeline_id]), SLOW).toEqual([[12, 122]]);
    await page.reload();
    await page.getByRole("heading", { name: REVISAR.title, exact: true }).waitFor(SLOW);
    await toolbarAction("Mover");
    await page.getByRole("dialog", { name: "Mover tarefa" }).getByRole("combobox").click();
    await page.getByRole("option", { name: "Marketing" }).click();
    await page.getByRole("radio", { name: "Pronto", checked: true }).waitFor(SLOW);
  }, LONG_TEST);

  it("deletes a card from the header into the trash, shown deleted after a reload", async () => {
    await openCard(ANA, REVISAR.uuid, REVISAR.title);
    await toolbarAction("Excluir");
    const confirm = page.getByRole("alertdialog");
    await confirm.getByRole("heading", { name: `Excluir "${REVISAR.title}"?` }).waitFor(SLOW);
    await confirm.getByRole("button", { name: "Excluir", exact: true }).click();
    await page.getByText("Tarefa deletada com sucesso").waitFor(SLOW);
    await expect.poll(async () => (await records()).trash.cards.find((card) => card.id === REVISAR.id)?.deleted_at ?? null, SLOW).toBeTypeOf("string");
    await page.goto(`${suite.standIn.pageUrl}/c/${ACME}/t/${REVISAR.uuid}/card`);
    await page.getByText("Esta tarefa foi excluída e não é possível editá-la.").waitFor(SLOW);
  }, LONG_TEST);

  it("keeps the status of a card out of reach of a member who only views", async () => {
    await openCard(BRUNO, PROPOSTA.uuid, PROPOSTA.title);
    await expect.poll(() => statusRow().isDisabled(), SLOW).toBe(true);
  }, LONG_TEST);
});
