import type { QueryClient } from "@tanstack/react-query";
import { act, fireEvent, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import type { Environment } from "../../core/currentEnvironment/environment";
import { queryKeys } from "../../core/query/queryKeys";
import { clearOfflineStore } from "../../offline/clearOfflineStore";
import { runQueue } from "../../offline/queue/runQueue";
import type { ApiCall } from "../../test/apiAnswers";
import { whatsappKeys } from "../../whatsapp/whatsappKeys";
import type { Card, CardDetail } from "../cardRecords";
import { cardOf, VENDAS } from "../taskDetails/taskDetailsTesting";
import { openPanel as openCardPanel, patchesOf, VIEWER } from "./panelTesting";

beforeEach(async () => {
  await clearOfflineStore();
});

afterEach(() => runQueue());

const SLOW = { timeout: 20_000 };
const knownWhatsAppStatus = (client: QueryClient) => {
  for (const id of [1, 2]) client.setQueryData(whatsappKeys.cardWpStatus(id), { status: "ok" });
};
const FIELDS = { title: "Proposta", email: "ana@acme.com", priority: "Alta", description: "Primeira linha", created_at: "2026-03-05T14:30:00.000000Z", updated_at: "ontem" };
const CARD = cardOf(1, FIELDS);
const openPanel = (routes = {}, card: Card = CARD, environment: Environment = VENDAS, prepare?: (client: QueryClient) => void) => openCardPanel(card, { routes, environment, prepare });

async function choosePriority(panel: ReturnType<typeof within>, name: string) {
  await userEvent.click(panel.getByRole("button", { name: "Prioridade" }));
  await userEvent.click(await screen.findByRole("menuitemcheckbox", { name }));
}

const detailOf = (client: { getQueryData: (key: readonly unknown[]) => unknown }) => client.getQueryData(queryKeys.cardDataV2(CARD.uuid)) as CardDetail | undefined;

describe("saving from the panel", () => {
  it("sends only the changed priority, and choosing it again clears it", async () => {
    const { calls, panel } = await openPanel({ "PATCH /card/1": ({ body }: ApiCall) => HttpResponse.json({ card: { ...CARD, ...(body as object) } }) });
    await choosePriority(panel, "Baixa");
    await waitFor(() => expect(patchesOf(calls)).toEqual([{ priority: "Baixa", user_id: 1 }]));
    await choosePriority(panel, "Baixa");
    await waitFor(() => expect(patchesOf(calls)).toEqual([{ priority: "Baixa", user_id: 1 }, { priority: "", user_id: 1 }]));
    await waitFor(() => expect(panel.getByRole("button", { name: "Prioridade" })).toHaveTextContent("Sem prioridade"));
  });

  it("saves a left e-mail box with the user alone, and keeps what is typed while a refetch arrives", async () => {
    const { calls, panel, queryClient } = await openPanel({ "PATCH /card/1": () => HttpResponse.json({ card: CARD }) });
    const box = panel.getByRole("textbox", { name: "E-mail" });
    await userEvent.clear(box);
    await userEvent.type(box, "bruno@acme");
    act(() => queryClient.setQueryData(queryKeys.cardDataV2(CARD.uuid), (detail: CardDetail) => ({ ...detail, card: { ...detail.card, email: "servidor@acme.com", description: "Do servidor" } })));
    expect(box).toHaveValue("bruno@acme");
    expect(await panel.findByText("Do servidor")).toBeInTheDocument();
    fireEvent.blur(box);
    await waitFor(() => expect(patchesOf(calls)).toEqual([{ email: "bruno@acme", user_id: 1 }]));
  });

  it("keeps a phone of 9 digits in the box unsent, and sends an emptied one", async () => {
    const phoned = cardOf(1, { ...CARD, phone: "551133334444" });
    const { calls, panel } = await openPanel({ "PATCH /card/1": () => HttpResponse.json({ card: phoned }) }, phoned, VENDAS, knownWhatsAppStatus);
    const box = panel.getByRole("textbox", { name: "Telefone" });
    await userEvent.clear(box);
    await userEvent.type(box, "119876543");
    fireEvent.blur(box);
    await choosePriority(panel, "Baixa");
    await waitFor(() => expect(patchesOf(calls)).toEqual([{ priority: "Baixa", user_id: 1 }]));
    expect(panel.getByRole("textbox", { name: "Telefone" })).toHaveValue("119876543");
    await userEvent.clear(box);
    fireEvent.blur(box);
    await waitFor(() => expect(patchesOf(calls)).toEqual([{ priority: "Baixa", user_id: 1 }, { phone: "", user_id: 1 }]));
  });

  it.each([
    ["a refusal without a reason of its own", 500, { message: "Falhou no servidor." }, "Erro ao atualizar tarefa"],
    ["a forbidden change", 403, { message: "Somente leitura." }, "Somente leitura."],
    ["an invalid value", 422, { message: "Prioridade inválida." }, "Prioridade inválida."],
  ])("puts every cached copy back after %s", async (_case, status, body, text) => {
    const { panel, queryClient } = await openPanel({ "PATCH /card/1": () => HttpResponse.json(body, { status }) });
    const boardKey = queryKeys.environmentBoard(9, "board");
    queryClient.setQueryData(boardKey, { pipelines: [{ id: 91, cards: { data: [{ id: 1, uuid: CARD.uuid, title: "Proposta", priority: "Alta" }], total: 1 } }] });
    await choosePriority(panel, "Baixa");
    expect(await screen.findByText(text, {}, SLOW)).toBeInTheDocument();
    await waitFor(() => expect(panel.getByRole("button", { name: "Prioridade" })).toHaveTextContent("Alta"));
    expect(detailOf(queryClient)?.card.priority).toBe("Alta");
    expect(queryClient.getQueryData(boardKey)).toMatchObject({ pipelines: [{ cards: { data: [{ priority: "Alta" }] } }] });
    if (status === 500) expect(screen.queryByText("Sem permissão")).not.toBeInTheDocument();
  });

  it("asks about later subtasks and repeats the date change with the cascade", async () => {
    const dated = cardOf(1, { ...CARD, due_start: "2027-03-20 00:00:00", due_end: "2027-03-20 23:59:00" });
    let answered = 0;
    const { calls, panel } = await openPanel(
      {
        "PATCH /card/1": ({ body }: ApiCall) =>
          answered++ === 0
            ? HttpResponse.json({ message: "Existem subtarefas com prazo posterior.", data: { subtasks: [{ id: 5, title: "Revisar", due_start: "2027-03-25 10:00:00" }] } }, { status: 409 })
            : HttpResponse.json({ card: { ...dated, ...(body as object) } }),
      },
      dated,
    );
    expect(panel.getByRole("button", { name: "Prazo" })).toHaveTextContent(/^20\/03$/);
    await userEvent.click(panel.getByRole("button", { name: "Prazo" }));
    const start = await screen.findByRole("textbox", { name: "Início" });
    await userEvent.clear(start);
    await userEvent.type(start, "10032027");
    await userEvent.click(await screen.findByRole("button", { name: "Puxar junto" }, SLOW));
    await waitFor(() => expect(patchesOf(calls)).toHaveLength(2), SLOW);
    expect(patchesOf(calls)[0]).toMatchObject({ due_start: "2027-03-10 00:00:00", user_id: 1 });
    expect(patchesOf(calls)[0]).not.toHaveProperty("cascade_subtasks");
    expect(patchesOf(calls)[1]).toMatchObject({ due_start: "2027-03-10 00:00:00", cascade_subtasks: true });
  });
});

describe("the phone's own saves", () => {
  const PHONED = cardOf(1, { ...CARD, phone: "5511987654321" });

  it("sends a long phone once with the user alone", async () => {
    const { calls } = await openPanel({ "PATCH /card/1": () => HttpResponse.json({ card: PHONED }) }, PHONED);
    await waitFor(() => expect(patchesOf(calls)).toEqual([{ phone: "5511987654321", user_id: 1 }]));
    expect(screen.getByRole("link", { name: "WhatsApp" })).toHaveAttribute("href", "https://wa.me/5511987654321");
  });

  it.each([
    ["on a locked panel", cardOf(2, { phone: "5511987654321" }, VIEWER), VIEWER, undefined],
    ["when the card's WhatsApp status is known", cardOf(2, { phone: "5511987654321" }), VENDAS, knownWhatsAppStatus],
  ])("sends nothing %s", async (_case, card, environment, prepare) => {
    const { calls } = await openPanel({}, card, environment, prepare);
    await act(() => new Promise((resolve) => setTimeout(resolve, 100)));
    expect(calls.filter((call) => call.method === "PATCH")).toEqual([]);
  });
});

describe("rows, groups and locks", () => {
  it("counts the shown rows and sets a field's visibility from its menu", async () => {
    const { panel, steering } = await openPanel();
    const counts = panel.getAllByText(/^\d+$/, { selector: "[data-slot=group-count]" }).map((node) => node.textContent);
    expect(counts).toEqual(["6", "1"]);
    fireEvent.contextMenu(panel.getByText("E-mail", { selector: "label" }));
    await userEvent.click(await screen.findByRole("menuitem", { name: "Exibir apenas no card" }));
    expect(steering.environment.updateFieldVisibility).toHaveBeenCalledWith("email", "CARD", "0");
  });

  it("hides a row the environment keeps on the card only, and writes the dates in the page's language", async () => {
    const hiding = { ...VENDAS, fields_by_level: { "0": { native_fields: [{ key: "email", label: "E-mail", view_option: "CARD" }] } } } as Environment;
    const { panel } = await openPanel({}, CARD, hiding);
    expect(panel.queryByRole("textbox", { name: "E-mail" })).not.toBeInTheDocument();
    expect(panel.getByText("Campos padrões").parentElement).toHaveTextContent("5");
    expect(panel.getByText(/^0[56] mar$/)).toBeInTheDocument();
    expect(panel.getByText("Últ. edição").nextElementSibling).toHaveTextContent("—");
  });

  it("draws each custom field's value by its type, a dash when empty, and leaves only the poll open to an editor", async () => {
    const inputs = [
      { id: 3, name: "Fase", type: "select", sort: 1, option_selects: [{ id: 31, content: "Nova", color: "#00ff00" }] },
      { id: 4, name: "Nota", type: "rating", sort: 2, rating_scale: 10 },
      { id: 5, name: "Obs", type: "text", sort: 3 },
      { id: 6, name: "Voto", type: "poll", sort: 4, option_selects: [{ id: 61, content: "Sim" }] },
    ];
    const values = [
      { input_card_id: 3, option_select_id: 31, content: "null" },
      { input_card_id: 4, content: "7" },
    ];
    await openPanel({
      [`GET /card/${CARD.uuid}`]: () => HttpResponse.json({ card: CARD, breadcrumb: [], environment_inputs: inputs, content_inputs: values }),
      "GET /inputs/poll/6/results": () => HttpResponse.json({ options: [], my_vote: { option_select_ids: [] } }),
    });
    const value = (id: number) => screen.getByRole("complementary", { name: "Informações" }).querySelector(`[data-slot=custom-field-value][data-field-id="${id}"]`) as HTMLElement;
    const locked = (id: number) => value(id).closest("[data-slot=panel-row]")?.hasAttribute("data-locked");
    expect(within(value(3)).getByText("Nova").closest("[data-slot=name-badge]")).not.toBeNull();
    expect(within(value(4)).getByTestId("rating").querySelectorAll("[data-filled=true]")).toHaveLength(7);
    expect(value(5)).toHaveTextContent(/^—$/);
    expect(await within(value(6)).findByRole("button", { name: "Votar" })).toBeEnabled();
    expect([3, 4, 5, 6].map(locked)).toEqual([true, true, true, false]);
  });

  it("leaves out the empty rows where the environment hides empty fields", async () => {
    const { panel, calls } = await openPanel({ "GET /hiddeninputnull": () => HttpResponse.json({ ishidden: 1, id: { id: 4 } }) });
    await waitFor(() => expect(panel.getByText("Campos padrões").parentElement).toHaveTextContent("4"));
    expect(panel.getByRole("textbox", { name: "E-mail" })).toBeInTheDocument();
    expect(calls.find((call) => call.path === "/hiddeninputnull")?.query).toEqual({ environment_id: String(VENDAS.id) });
  });

  it("locks every row for a user who may only view", async () => {
    const { panel } = await openPanel({}, cardOf(1, FIELDS, VIEWER), VIEWER);
    expect(panel.getByRole("textbox", { name: "E-mail" })).toBeDisabled();
    expect(panel.getByRole("button", { name: "Prioridade" })).toBeDisabled();
    expect(panel.queryByRole("button", { name: "Novo campo personalizado" })).not.toBeInTheDocument();
    expect(panel.getAllByLabelText("Bloqueado").length).toBeGreaterThanOrEqual(8);
  });
});
