// A card's responsibles, tags and due dates in the task details' panel: Ana assigns Bruno,
// creates a tag with Enter and sets the due date, then moves it before the subtask's and
// pulls the subtask along, all kept after a reload; on her private task she lets Bruno
// comment, and Bruno, opening it, can change none of it.
import type { Page } from "playwright-core";
import { beforeEach, describe, expect, it } from "vitest";
import { ANA, BRUNO, signIn } from "./support/session";
import { useCardPages } from "./support/cardPages";
import { ACME, fixture, VENDAS } from "./support/fixtures";
import { openAndPick } from "./support/openAndPick";
import { useContexts } from "./support/pages";

const VENDAS_WITH_BRUNO = { id: 9, uuid: VENDAS, name: "Vendas", enterprise_id: 3, card_painel_size: "sidebar", members: [1, 2] };
const PROPOSTA = { id: 501, uuid: "7a8b9c0d-1e2f-4a3b-8c5d-6e7f8091a2b3", title: "Proposta comercial" };
const SUBTASK_ID = 503;
const PRIVATE_TASK = { id: 601, uuid: "1e2f3a4b-5c6d-4e7f-8091-a2b3c4d5e6f7", title: "Lista pessoal" };
// Waits allow for a loaded machine: the first open loads the task-details modules.
const SLOW = { timeout: 20_000 };
const LONG_TEST = 150_000;

interface StoredCard {
  id: number;
  due_start?: string | null;
  responsable: { user_id: number; role: string | null }[];
  label_cards_active: { label_card_id: number }[];
}

// Bruno joins Vendas, so that he may be assigned there.
const cards = useCardPages(() => [fixture("cards"), fixture("settings"), { environments: [VENDAS_WITH_BRUNO] }]);
const suite = cards.suite;
// Another member's page beside the test's own.
const contexts = useContexts(suite);
const api = cards.api;
let page: Page;

beforeEach(() => {
  page = cards.page;
});

const stored = async (id: number) => (await cards.cardRecords<StoredCard>()).find((card) => card.id === id);

async function tagNames(): Promise<Map<number, string>> {
  const { tags } = (await (await api(`/labels-card/${VENDAS_WITH_BRUNO.id}`)).json()) as { tags: { id: number; name: string }[] };
  return new Map(tags.map((tag) => [tag.id, tag.name]));
}

const sheetSettled = () => cards.sheetSettled(page);

const panel = () => page.locator("[data-slot=task-properties-panel]");
const two = (value: number) => String(value).padStart(2, "0");
const addDays = (date: Date, days: number) => new Date(date.getFullYear(), date.getMonth(), date.getDate() + days);
const isoDay = (date: Date) => `${date.getFullYear()}-${two(date.getMonth() + 1)}-${two(date.getDate())}`;
const dayText = (date: Date) => `${isoDay(date)} 00:00:00`;
const typedDay = (date: Date) => `${two(date.getDate())}${two(date.getMonth() + 1)}${date.getFullYear()}`;
/** The panel's due date of a day without a time: "dd/MM". */
const dueLabel = (date: Date) => `${two(date.getDate())}/${two(date.getMonth() + 1)}`;

/** Picks a candidate in the panel's responsible picker. */
const pickResponsible = (name: RegExp) =>
  openAndPick(
    () => panel().getByRole("button", { name: "Responsáveis" }).click(),
    page.getByRole("option", { name }),
    () => page.keyboard.press("Escape"),
  );

describe("responsibles, tags and due dates of a card", () => {
  it("are set from the panel, the subtask pulled along, and all of it kept after a reload", async () => {
    await signIn(page, ANA, suite.standIn.pageUrl);
    await page.goto(`${suite.standIn.pageUrl}/c/${ACME}/e/${VENDAS}/k?task_id=${PROPOSTA.uuid}`);
    await page.locator("[data-slot=task-sheet]").getByRole("heading", { name: PROPOSTA.title }).waitFor(SLOW);
    await sheetSettled();

    await pickResponsible(/Bruno Lima/);
    await expect.poll(async () => (await stored(PROPOSTA.id))?.responsable.map((entry) => entry.user_id), SLOW).toEqual([2]);
    await page.keyboard.press("Escape");

    await panel().getByRole("button", { name: "Etiquetas" }).click();
    const tagInput = page.getByPlaceholder("ENTER para cadastrar uma tag...");
    await page.getByRole("option", { name: /Urgente/ }).waitFor(SLOW);
    await tagInput.fill("Cliente VIP");
    await tagInput.press("Enter");
    await expect
      .poll(async () => {
        const names = await tagNames();
        return (await stored(PROPOSTA.id))?.label_cards_active.map((assignment) => names.get(assignment.label_card_id));
      }, SLOW)
      .toEqual(["Urgente", "Cliente VIP"]);
    await page.keyboard.press("Escape");

    const today = new Date();
    await panel().getByRole("button", { name: "Prazo", exact: true }).click();
    await page.locator("[role=gridcell][data-today]:not([data-outside]) button").click(SLOW);
    await expect.poll(async () => (await stored(PROPOSTA.id))?.due_start, SLOW).toBe(dayText(today));

    const subtaskDue = addDays(today, 10);
    expect((await api(`/card/${SUBTASK_ID}/subtask/update-dates`, { method: "PUT", body: JSON.stringify({ due_start: `${isoDay(subtaskDue)} 10:00:00` }) })).status).toBe(200);
    const parentDue = addDays(today, 5);
    await page.getByLabel("Início").fill(typedDay(parentDue));
    const question = page.getByRole("dialog", { name: "Subtarefas vencem depois do novo prazo" });
    await question.getByText("Revisar proposta").waitFor(SLOW);
    await question.getByRole("button", { name: "Puxar junto" }).click();
    await expect.poll(async () => [(await stored(PROPOSTA.id))?.due_start, (await stored(SUBTASK_ID))?.due_start], SLOW).toEqual([dayText(parentDue), dayText(parentDue)]);
    // the question was no failure of the change
    expect(await page.getByText("Erro ao atualizar data.").count()).toBe(0);

    await page.reload();
    await page.locator("[data-slot=task-sheet]").getByRole("heading", { name: PROPOSTA.title }).waitFor(SLOW);
    await sheetSettled();
    await panel().locator("[data-slot=responsible-pill]", { hasText: "Bruno Lima" }).waitFor(SLOW);
    await panel().locator("[data-slot=name-badge]", { hasText: "Cliente VIP" }).waitFor(SLOW);
    await panel().locator("[data-slot=due-date-box]", { hasText: dueLabel(parentDue) }).waitFor(SLOW);
  }, LONG_TEST);

  it("lets Bruno comment on Ana's private task, where he can then change nothing", async () => {
    await signIn(page, ANA, suite.standIn.pageUrl);
    await page.goto(`${suite.standIn.pageUrl}/c/${ACME}/t/${PRIVATE_TASK.uuid}/card`);
    await page.getByRole("heading", { name: PRIVATE_TASK.title }).waitFor(SLOW);
    await panel().getByRole("button", { name: "Responsáveis" }).click();
    await page.getByRole("option", { name: /Bruno Lima/ }).click(SLOW);
    const roles = page.getByRole("dialog", { name: "Definir responsável" });
    await roles.getByRole("radio", { name: "Comentar" }).click();
    await roles.getByRole("button", { name: "Confirmar" }).click();
    await expect.poll(async () => (await stored(PRIVATE_TASK.id))?.responsable.find((entry) => entry.user_id === 2)?.role, SLOW).toBe("comment");

    const brunoPage = await contexts.newPage();
    await signIn(brunoPage, BRUNO, suite.standIn.pageUrl);
    await brunoPage.goto(`${suite.standIn.pageUrl}/c/${ACME}/t/${PRIVATE_TASK.uuid}/card`);
    const brunoPanel = brunoPage.locator("[data-slot=task-properties-panel]");
    await brunoPage.getByRole("heading", { name: PRIVATE_TASK.title }).waitFor(SLOW);
    await brunoPanel.getByRole("button", { name: "Responsáveis" }).waitFor(SLOW);
    expect(await brunoPanel.getByRole("button", { name: "Responsáveis" }).isDisabled()).toBe(true);
    expect(await brunoPanel.getByRole("button", { name: "Prazo", exact: true }).isDisabled()).toBe(true);
    expect(await brunoPanel.getByRole("button", { name: "Etiquetas" }).count()).toBe(0);
    expect(await brunoPanel.getByRole("button", { name: "Remover responsável" }).count()).toBe(0);
  }, LONG_TEST);
});
