import type { QueryClient } from "@tanstack/react-query";
import { act, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { beforeAll, beforeEach, describe, expect, it } from "vitest";
import { queryKeys } from "../../core/query/queryKeys";
import { stubResizeObserver } from "../../kit/testing/stubResizeObserver";
import { toast } from "../../kit/toast";
import { listOpenActions } from "../../offline/actionEntities";
import { clearOfflineStore } from "../../offline/clearOfflineStore";
import { offlineDb } from "../../offline/offlineDb";
import { fromServerRow } from "../../offline/rowStamps";
import type { AnswerTable } from "../../test/apiAnswers";
import type { Card } from "../cardRecords";
import { onCardEvent, type CardWindowEventName } from "../cardWindowEvents";
import { cardOf, renderTaskDetails, SUPORTE, VENDAS } from "../taskDetails/taskDetailsTesting";
import { MoveCard } from "./MoveCard";

beforeAll(stubResizeObserver);

beforeEach(async () => {
  await clearOfflineStore();
  toast.dismiss();
});

const inColumn = (card: Card, pipelineId: number): Card => ({ ...card, card_pivots: card.card_pivots?.map((place) => ({ ...place, pipeline_id: pipelineId })) });
const CARD = inColumn(cardOf(5, { title: "Proposta" }), 92);
const column = (id: number, name: string, environment = VENDAS.id) => ({ id, uuid: `column-${id}`, name, sort: id, environment_id: environment });
const COLUMNS: Record<number, unknown[]> = { [VENDAS.id]: [column(91, "A fazer"), column(92, "Feito")], [SUPORTE.id]: [column(101, "Entrada", SUPORTE.id), column(102, "Saída", SUPORTE.id)], 12: [] };
const ENVIRONMENTS = [VENDAS, SUPORTE, { id: 12, uuid: "env-12", name: "Vazio" }];
const taskPage = (cards: Partial<Card>[], next: boolean, page: number) => HttpResponse.json({ card: { data: cards, current_page: page, next_page_url: next ? "next" : null } });

/** Vendas' column 92 holding cards 5 and 4, and its board answer holding card 5; answers their keys. */
function seedSourceLists(client: QueryClient) {
  const byColumn = queryKeys.pipelineCardsByColumn(VENDAS.id, "92");
  const board = queryKeys.environmentBoard(VENDAS.id);
  act(() => {
    client.setQueryData(byColumn, { pages: [{ data: [{ card_id: 5 }, { card_id: 4 }], total: 2 }] });
    client.setQueryData(board, { pipelines: [{ id: 92, cards: { data: [{ card_id: 5 }], total: 1 } }] });
  });
  return { byColumn, board };
}

function renderMove(card: Card = CARD, routes: AnswerTable = {}, props: Partial<Parameters<typeof MoveCard>[0]> = {}) {
  const frame = renderTaskDetails({
    routes: {
      "GET /environment/user": () => HttpResponse.json({ environments: ENVIRONMENTS }),
      [`GET /inputs/${VENDAS.id}`]: () => HttpResponse.json({ inputs: [{ id: 1, name: "Valor", type: "text" }] }),
      "GET /card/all-card/3": (call) => (call.query.page === "2" ? taskPage([{ id: 7, title: "Sete" }, { id: 8, title: "Oito" }], false, 2) : taskPage([{ id: 6, title: "Seis" }, { id: 7, title: "Sete" }, { id: 9, title: "" }], true, 1)),
      ...Object.fromEntries(Object.entries(COLUMNS).map(([id, pipelines]) => [`GET /pipeline/get-all/${id}`, () => HttpResponse.json({ pipelines })])),
      ...routes,
    },
    children: <MoveCard isOpen setIsOpen={() => undefined} task={card} {...props} />,
  });
  return frame;
}

// The first opening loads the dialog's modules, slow on a loaded machine.
const SLOW = { timeout: 10_000 };

async function pick(name: string) {
  await userEvent.click(await screen.findByRole("combobox", undefined, SLOW));
  await userEvent.click(await screen.findByRole("option", { name: new RegExp(name) }, SLOW));
}

const chosenColumn = () => screen.queryByRole("radio", { checked: true })?.textContent;
const moveButton = () => screen.getByRole("button", { name: "Mover" });

function recordEvents(...names: CardWindowEventName[]) {
  const seen: string[] = [];
  const stops = names.map((name) => onCardEvent(name, () => seen.push(name)));
  return { seen, stop: () => stops.forEach((stop) => stop()) };
}

describe("moving a card", () => {
  it("takes the card's own column in its environment, else the first, and offers the custom fields only across environments", async () => {
    renderMove();
    await pick("Vendas");
    await waitFor(() => expect(chosenColumn()).toBe("Feito"), SLOW);
    expect(screen.queryByText("Levar os campos personalizados")).toBeNull();
    await pick("Suporte");
    await waitFor(() => expect(chosenColumn()).toBe("Entrada"));
    expect(await screen.findByText("Levar os campos personalizados")).toBeInTheDocument();
    expect(screen.getByRole("switch")).toBeChecked();
    await userEvent.click(screen.getByRole("switch"));
    expect(screen.getByText(/valores preenchidos serão perdidos/)).toBeInTheDocument();
  });

  it("keeps Mover disabled for an environment without columns", async () => {
    renderMove();
    await pick("Vazio");
    expect(await screen.findByText("Ambiente sem colunas")).toBeInTheDocument();
    expect(moveButton()).toBeDisabled();
  });

  it("joins the pages of tasks without repeats, leaving out cards without a title and the card itself", async () => {
    renderMove(cardOf(6, { title: "Seis" }));
    await userEvent.click(await screen.findByRole("combobox"));
    const tasks = await screen.findByRole("group", { name: "Tarefas" });
    await waitFor(() => expect(within(tasks).getAllByRole("option").map((option) => option.textContent)).toEqual(["Sete", "Carregar mais"]));
    await userEvent.click(within(tasks).getByRole("option", { name: "Carregar mais" }));
    await waitFor(() => expect(within(tasks).getAllByRole("option").map((option) => option.textContent)).toEqual(["Sete", "Oito"]));
  });

  it("sends the move with its options and restores the source column when refused, with the server's reason", async () => {
    const events = recordEvents("card-moved-environment");
    const frame = renderMove(CARD, { "PUT /card/move-environment": () => HttpResponse.json({ message: "Coluna arquivada." }, { status: 422 }) });
    const { byColumn, board } = seedSourceLists(frame.queryClient);
    await pick("Suporte");
    await waitFor(() => expect(chosenColumn()).toBe("Entrada"));
    await userEvent.click(screen.getByRole("switch"));
    await userEvent.click(moveButton());
    expect(await screen.findByText("Falha ao mover tarefa")).toBeInTheDocument();
    expect(screen.getByText("Coluna arquivada.")).toBeInTheDocument();
    expect(frame.calls.find((call) => call.path === "/card/move-environment")?.body).toEqual({
      card_id: 5,
      pipeline_id: 101,
      destination_environment_id: SUPORTE.id,
      options: { copy_data: false, copy_files: true },
    });
    expect(frame.queryClient.getQueryData(byColumn)).toEqual({ pages: [{ data: [{ card_id: 5 }, { card_id: 4 }], total: 2 }] });
    expect(frame.queryClient.getQueryData(board)).toEqual({ pipelines: [{ id: 92, cards: { data: [{ card_id: 5 }], total: 1 } }] });
    expect(events.seen).toEqual([]);
    events.stop();
  });

  it.each([
    ["a card", CARD, "PUT /card/move-environment"],
    ["a subtask", { ...CARD, parent_card_id: 3 }, "PUT /subtask/move-environment"],
  ])("moves the stored row and detail of %s at once, and puts them and its list back as before when refused", async (_case, card, route) => {
    let release: (value?: unknown) => void = () => undefined;
    const answered = new Promise((resolve) => (release = resolve));
    const frame = renderMove(card, {
      [route]: async () => {
        await answered;
        return HttpResponse.json({ message: "Coluna arquivada." }, { status: 422 });
      },
    });
    await offlineDb.cards.put(fromServerRow({ ...card, pipeline_id: 92 }));
    const detailKey = queryKeys.cardDataV2(CARD.uuid);
    const subtasks = queryKeys.subtask(3, "pending");
    const subtaskPages = { pages: [{ data: [{ id: 5 }, { id: 4 }], total: 2 }] };
    act(() => {
      frame.queryClient.setQueryData(detailKey, { card: { ...card, pipeline_id: 92 } });
      frame.queryClient.setQueryData(subtasks, subtaskPages);
    });
    const stored = () => offlineDb.cards.where("serverId").equals(5).first();
    const detail = () => (frame.queryClient.getQueryData(detailKey) as { card: Card & { pipeline_id?: number } }).card;
    await pick("Suporte");
    await waitFor(() => expect(chosenColumn()).toBe("Entrada"));
    await userEvent.click(moveButton());
    await waitFor(async () => expect((await stored())?.pipeline_id).toBe(101));
    expect((await stored())?.card_pivots).toMatchObject([{ pipeline_id: 101, environment_id: SUPORTE.id }]);
    if (card.parent_card_id) expect((await stored())?.parent_card_id).toBeNull();
    else expect(detail().pipeline_id).toBe(101);
    release();
    expect(await screen.findByText("Falha ao mover tarefa")).toBeInTheDocument();
    await waitFor(async () => expect(await listOpenActions()).toEqual([]));
    await waitFor(async () => expect(await stored()).toMatchObject({ pipeline_id: 92, card_pivots: CARD.card_pivots, dirty: 0 }));
    expect((await stored())?.parent_card_id ?? null).toBe(card.parent_card_id ?? null);
    expect(detail()).toMatchObject({ pipeline_id: 92, card_pivots: CARD.card_pivots });
    expect(frame.queryClient.getQueryData(subtasks)).toEqual(subtaskPages);
    const storedDetail = async () => (await offlineDb.cardDetails.where("uuid").equals(CARD.uuid).first())?.payload as { card?: Card & { pipeline_id?: number } } | undefined;
    if (!card.parent_card_id) await waitFor(async () => expect((await storedDetail())?.card).toMatchObject({ pipeline_id: 92, card_pivots: CARD.card_pivots }));
  });

  it("leaves a column rewritten while the move was on its way to its refetch when the move is refused", async () => {
    let release: (value?: unknown) => void = () => undefined;
    const answered = new Promise((resolve) => (release = resolve));
    const frame = renderMove(CARD, {
      "PUT /card/move-environment": async () => {
        await answered;
        return HttpResponse.json({ message: "Coluna arquivada." }, { status: 422 });
      },
    });
    const { byColumn, board } = seedSourceLists(frame.queryClient);
    await pick("Suporte");
    await waitFor(() => expect(chosenColumn()).toBe("Entrada"));
    await userEvent.click(moveButton());
    await waitFor(() => expect(frame.queryClient.getQueryData(byColumn)).toEqual({ pages: [{ data: [{ card_id: 4 }], total: 1 }] }));
    const arrived = { pages: [{ data: [{ card_id: 6 }, { card_id: 4 }], total: 2 }] };
    act(() => frame.queryClient.setQueryData(byColumn, arrived));
    release();
    expect(await screen.findByText("Falha ao mover tarefa")).toBeInTheDocument();
    expect(frame.queryClient.getQueryData(byColumn)).toEqual(arrived);
    expect(frame.queryClient.getQueryData(board)).toEqual({ pipelines: [{ id: 92, cards: { data: [{ card_id: 5 }], total: 1 } }] });
  });

  it("takes the card out of its source column and boards at once, and tells the board where it went", async () => {
    let release: (value?: unknown) => void = () => undefined;
    const answered = new Promise((resolve) => (release = resolve));
    const events = recordEvents("card-moved-environment");
    const frame = renderMove(CARD, {
      "PUT /card/move-environment": async () => {
        await answered;
        return HttpResponse.json({ card: { id: 5, uuid: CARD.uuid } });
      },
    });
    const byColumn = queryKeys.pipelineCardsByColumn(VENDAS.id, "92");
    act(() => frame.queryClient.setQueryData(byColumn, { pages: [{ data: [{ card_id: 5 }, { card_id: 4 }], total: 2 }] }));
    await pick("Suporte");
    await waitFor(() => expect(chosenColumn()).toBe("Entrada"));
    await userEvent.click(moveButton());
    await waitFor(() => expect(frame.queryClient.getQueryData(byColumn)).toEqual({ pages: [{ data: [{ card_id: 4 }], total: 1 }] }));
    expect(await screen.findByRole("button", { name: "Movendo..." })).toBeDisabled();
    release();
    expect(await screen.findByText("Tarefa movida com sucesso!")).toBeInTheDocument();
    expect(events.seen).toEqual(["card-moved-environment"]);
    events.stop();
  });

  it.each([
    ["confirmed", 200, "Task moved successfully!", ["card-deleted"]],
    ["refused", 422, "Falha ao mover tarefa", ["card-deleted", "card-deleted-failed"]],
  ])("puts a card under a task: gone from the board at once, told only when %s", async (_case, status, message, events) => {
    let release: (value?: unknown) => void = () => undefined;
    const answered = new Promise((resolve) => (release = resolve));
    const seen = recordEvents("card-deleted", "card-deleted-failed");
    const frame = renderMove(CARD, {
      "PUT /task/move-subtask/5": async () => {
        await answered;
        return HttpResponse.json({ message: "Uma tarefa não pode ficar sob si mesma." }, { status });
      },
    });
    await pick("Sete");
    await userEvent.click(moveButton());
    await waitFor(() => expect(seen.seen).toEqual(["card-deleted"]));
    expect(screen.queryByText(message)).toBeNull();
    release();
    expect(await screen.findByText(message)).toBeInTheDocument();
    expect(seen.seen).toEqual(events);
    expect(frame.calls.find((call) => call.path === "/task/move-subtask/5")?.body).toMatchObject({ parent_card_id: 7 });
    seen.stop();
  });

  it("refuses to move a card still being created and keeps what was chosen", async () => {
    const frame = renderMove(cardOf(1_700_000_000_000.5, { uuid: undefined, title: "Nova" }));
    await pick("Suporte");
    await waitFor(() => expect(chosenColumn()).toBe("Entrada"));
    await userEvent.click(moveButton());
    expect(await screen.findByText("Aguarde a tarefa terminar de ser criada antes de movê-la.")).toBeInTheDocument();
    expect(screen.getByRole("combobox")).toHaveTextContent("Suporte");
    expect(frame.calls.some((call) => call.method === "PUT")).toBe(false);
  });
});
