import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { HttpResponse } from "msw";
import type { ReactNode } from "react";
import { I18nextProvider } from "react-i18next";
import { MemoryRouter } from "react-router";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { Environment } from "../../../core/currentEnvironment/environment";
import { testTranslations } from "../../../kit/testing/renderKit";
import { clearOfflineStore } from "../../../offline/clearOfflineStore";
import { runQueue } from "../../../offline/queue/runQueue";
import { answerApi, type ApiAnswer } from "../../../test/apiAnswers";
import { emptyBoardFilter } from "../../board/filters/boardFilter";
import type { BoardView } from "../../board/boardQueries";
import { RECONNECTED_EVENT } from "../../../core/realtime/connectionWatch";
import { KanbanBoard } from "./KanbanBoard";

vi.mock("../../../core/currentEnvironment/environmentContext", () => ({ useEnvironmentContext: () => ({ setEnvironment: vi.fn() }) }));
vi.mock("../../../cards/TaskDetailsProvider", () => ({
  useTaskDetails: () => ({ openTask: vi.fn(), registerTaskSiblings: vi.fn(), replaceTaskUuid: vi.fn(), layoutMode: "sidebar", isOpen: false, currentTask: null }),
}));
vi.mock("../../../core/session/AuthProvider", () => ({ useAuth: () => ({ user: { id: 7 } }) }));
const toasts = vi.hoisted(() => ({ success: vi.fn(), error: vi.fn() }));
vi.mock("../../../kit/toast", () => ({ toast: toasts }));
vi.mock("../../../cards/SelectedCardProvider", () => ({ useSelectedCard: () => ({ setSelectedCard: vi.fn() }) }));
vi.mock("../../../core/realtime/realtimeClient", () => import("../../../test/quietRealtime"));

// Counts the draws of each face and of each column's list.
const draws = vi.hoisted(() => ({ faces: new Map<string, number>(), columns: new Map<string, number>() }));
const counted = (map: Map<string, number>, key: string) => map.set(key, (map.get(key) ?? 0) + 1);
vi.mock("./cardFace/KanbanCardFace", async (importOriginal) => {
  const real = await importOriginal<typeof import("./cardFace/KanbanCardFace")>();
  const { memo } = await import("react");
  const Face = (props: Parameters<typeof real.faceShowsSame>[0]) => {
    counted(draws.faces, String(props.entry.card_id));
    return <h3>{props.entry.card.title}</h3>;
  };
  return { ...real, KanbanCardFace: memo(Face, real.faceShowsSame) };
});
vi.mock("./ColumnCards", async (importOriginal) => {
  const real = await importOriginal<typeof import("./ColumnCards")>();
  return {
    ...real,
    ColumnCards: (props: Parameters<typeof real.ColumnCards>[0]) => {
      counted(draws.columns, String(props.cards[0]?.pipeline_id));
      return <real.ColumnCards {...props} />;
    },
  };
});

const environment = { id: 9, uuid: "env-9", name: "Vendas", card_painel_size: "sidebar" } as Environment;
const view: BoardView = { environmentId: 9, search: "", order: "asc", sortBy: "sort", filters: emptyBoardFilter(), from: null, to: null };

const entry = (column: number, n: number, title = `Card ${column}.${n}`) => ({ card_id: column * 100 + n, card_pivot_id: column * 1000 + n, pipeline_id: column, card: { id: column * 100 + n, uuid: `u-${column}-${n}`, title } });
const page = (cards: unknown[], total = cards.length) => ({ data: cards, total, current_page: 1, last_page: cards.length >= total ? 1 : Math.ceil(total / 8) });
const boardOf = (columns: { id: number; name: string; cards: unknown[]; total?: number }[]) => () =>
  HttpResponse.json({ pipelines: columns.map((column, sort) => ({ id: column.id, uuid: `c-${column.id}`, name: column.name, sort, hide: 0, cards: page(column.cards, column.total) })) });

function renderBoard(answers: Record<string, ApiAnswer>, words: string[] = []) {
  const calls = answerApi(answers);
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  const wrapper = ({ children }: { children: ReactNode }) => (
    <I18nextProvider i18n={testTranslations()}>
      <QueryClientProvider client={client}>
        <MemoryRouter>{children}</MemoryRouter>
      </QueryClientProvider>
    </I18nextProvider>
  );
  const board = (switchCount: number) => <KanbanBoard environment={environment} enterprise={{ id: 3, uuid: "ent-3" }} view={view} searchWords={words} canEdit canManage={false} columnVisibility={{}} switchCount={switchCount} />;
  const { rerender } = render(board(0), { wrapper });
  return Object.assign(calls, { switchEnvironment: (count: number) => rerender(board(count)) });
}

const column = (name: string) => screen.findByRole("region", { name });

beforeEach(() => localStorage.clear());

describe("the kanban board", () => {
  it("draws again only the column and the face of the card an event changed", async () => {
    renderBoard({
      "GET /environment/9/board": boardOf([
        { id: 1, name: "A fazer", cards: [entry(1, 1), entry(1, 2)] },
        { id: 2, name: "Feito", cards: [entry(2, 1)] },
      ]),
    });
    await screen.findByRole("heading", { name: "Card 2.1" });
    await waitFor(() => expect(draws.faces.get("101")).toBeGreaterThan(0));
    draws.faces.clear();
    draws.columns.clear();
    const batch = (updates: unknown[]) => act(() => void window.dispatchEvent(new CustomEvent("cards-batch-updated", { detail: { updates } })));
    batch([{ card_id: 101, title: "Card 1.1", comments_count: 2 }]);
    await screen.findByRole("heading", { name: "Card 1.1" });
    expect([Object.fromEntries(draws.columns), Object.fromEntries(draws.faces)]).toEqual([{ "1": 1 }, { "101": 1 }]);
    batch([{ card_id: 101, title: "Card 1.1" }]);
    expect(Object.fromEntries(draws.faces)).toEqual({ "101": 1 });
  });

  it("draws up to 12 cards whole and virtualises 13, asking no column page the board already gave", async () => {
    const calls = renderBoard({
      "GET /environment/9/board": boardOf([
        { id: 1, name: "Doze", cards: Array.from({ length: 12 }, (_, n) => entry(1, n)) },
        { id: 2, name: "Treze", cards: Array.from({ length: 13 }, (_, n) => entry(2, n)), total: 40 },
      ]),
      "GET /pipeline/cards/2": () => HttpResponse.json({ card_pivot: { data: [], total: 40, current_page: 2, last_page: 5 } }),
    });
    const twelve = await column("Doze");
    const thirteen = await column("Treze");
    await waitFor(() => expect(twelve.querySelector("[data-slot=column-cards]")?.getAttribute("data-virtual")).toBeNull());
    expect(thirteen.querySelector("[data-slot=column-cards]")?.getAttribute("data-virtual")).toBe("true");
    expect(within(twelve).getAllByRole("heading", { level: 3 })).toHaveLength(12);
    expect(within(thirteen).getByTestId("column-count").textContent).toBe("40");
    expect(calls.filter((call) => call.path.startsWith("/pipeline/cards")).map((call) => `${call.path}?${call.query.nextPage}`)).not.toContain("/pipeline/cards/2?1");
    expect(calls.filter((call) => call.path === "/pipeline/cards/1")).toEqual([]);
  });

  it("asks a column's next page again once a refresh of the board cancelled the request in flight", async () => {
    const firstThirteen = Array.from({ length: 13 }, (_, n) => entry(2, n));
    const pageOf = (cards: unknown[], at: number) => HttpResponse.json({ card_pivot: { data: cards, total: 21, current_page: at, last_page: 2 } });
    let firstAsk = true;
    const calls = renderBoard({
      "GET /environment/9/board": boardOf([{ id: 2, name: "Treze", cards: firstThirteen, total: 21 }]),
      "GET /pipeline/cards/2": ({ request }) => {
        if (new URL(request.url).searchParams.get("nextPage") !== "2") return pageOf(firstThirteen, 1);
        if (!firstAsk) return pageOf(Array.from({ length: 8 }, (_, n) => entry(2, 13 + n)), 2);
        firstAsk = false;
        return new Promise<never>(() => undefined);
      },
    });
    const pageTwoAsks = () => calls.filter((call) => call.path === "/pipeline/cards/2" && call.query.nextPage === "2").length;
    await waitFor(() => expect(pageTwoAsks()).toBe(1));
    act(() => void window.dispatchEvent(new Event(RECONNECTED_EVENT)));
    await waitFor(() => expect(pageTwoAsks()).toBe(2));
  });

  it("fills its columns again from their cached pages after an environment switch empties its memory", async () => {
    HTMLElement.prototype.scrollTo = () => undefined;
    const board = renderBoard({ "GET /environment/9/board": boardOf([{ id: 1, name: "A fazer", cards: [entry(1, 1), entry(1, 2)] }]) });
    const shown = within(await column("A fazer"));
    await shown.findByRole("heading", { name: "Card 1.2" });
    board.switchEnvironment(1);
    await waitFor(() => expect(shown.queryAllByRole("heading", { level: 3 }).map((heading) => heading.textContent)).toEqual(["Card 1.1", "Card 1.2"]));
  });

  it("collapses a column into a strip that keeps its count, remembers it, and expands it by key", async () => {
    renderBoard({ "GET /environment/9/board": boardOf([{ id: 1, name: "A fazer", cards: [entry(1, 1), entry(1, 2)] }]) });
    fireEvent.click(within(await column("A fazer")).getByRole("button", { name: "Recolher coluna" }));
    const strip = await screen.findByRole("button", { name: "A fazer" });
    expect(strip.textContent).toContain("2");
    expect(JSON.parse(localStorage.getItem("kanban_pipeline_collapsed_v1_3_9") ?? "{}")).toEqual({ "col-1": true });
    fireEvent.keyDown(strip, { key: "Enter" });
    await column("A fazer");
    expect(localStorage.getItem("kanban_pipeline_collapsed_v1_3_9")).toBeNull();
  });

  it("shows with two or more words only the cards whose title holds each", async () => {
    renderBoard({ "GET /environment/9/board": boardOf([{ id: 1, name: "A fazer", cards: [entry(1, 1, "Abc e de"), entry(1, 2, "abc só"), entry(1, 3, "Aabbc dde")] }]) }, ["abc", "de"]);
    const shown = within(await column("A fazer"));
    await waitFor(() => expect(shown.getAllByRole("heading", { level: 3 }).map((heading) => heading.textContent)).toEqual(["Abc e de", "Aabbc dde"]));
  });

  it.each([
    [true, "Ainda não há colunas neste ambiente"],
    [false, "Você não tem permissão para criar colunas"],
  ])("says so when there is no visible column (edit %s)", async (canEdit, text) => {
    answerApi({ "GET /environment/9/board": () => HttpResponse.json({ pipelines: [{ id: 1, name: "Oculta", sort: 0, hide: 1 }] }) });
    const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
    render(
      <I18nextProvider i18n={testTranslations()}>
        <QueryClientProvider client={client}>
          <MemoryRouter>
            <KanbanBoard environment={environment} enterprise={{ id: 3, uuid: "ent-3" }} view={view} searchWords={[]} canEdit={canEdit} canManage={false} columnVisibility={{}} switchCount={0} />
          </MemoryRouter>
        </QueryClientProvider>
      </I18nextProvider>,
    );
    expect(await screen.findByText(text)).toBeInTheDocument();
  });

  describe("the inline new card", () => {
    beforeEach(async () => {
      await clearOfflineStore();
      toasts.success.mockReset();
      toasts.error.mockReset();
    });
    afterEach(() => runQueue());

    const created = () => HttpResponse.json({ card: { id: 555, uuid: "server-uuid", title: "Ligar" }, card_pivot_id: 5550 }, { status: 201 });
    const refused = () => HttpResponse.json({ message: "Sem permissão" }, { status: 403 });

    it.each([
      ["at the top, kept once created", "Adicionar novo", created, ["Ligar", "Card 1.1", "Card 1.2"], "3"],
      ["at the end, taken out when refused", "Novo", refused, ["Card 1.1", "Card 1.2"], "2"],
    ])("creates a card %s", async (_case, opener, answer, titles, count) => {
      let release: () => void = () => undefined;
      const answered = new Promise<void>((resolve) => (release = resolve));
      const calls = renderBoard({
        "GET /environment/9/board": boardOf([{ id: 1, name: "A fazer", cards: [entry(1, 1), entry(1, 2)] }]),
        "POST /card": async () => {
          await answered;
          return answer();
        },
      });
      const shown = within(await column("A fazer"));
      await shown.findByRole("heading", { name: "Card 1.2" });
      fireEvent.click(shown.getByRole("button", { name: opener }));
      const name = shown.getByRole("textbox", { name: "Digite a tarefa" });
      expect(name).toHaveFocus();
      fireEvent.change(name, { target: { value: "  Ligar  " } });
      fireEvent.keyDown(name, { key: "Enter" });
      expect(shown.queryByRole("textbox")).toBeNull();
      const top = opener === "Adicionar novo";
      await waitFor(() => expect(shown.getAllByRole("heading", { level: 3 }).map((heading) => heading.textContent)).toEqual(top ? ["Ligar", "Card 1.1", "Card 1.2"] : ["Card 1.1", "Card 1.2", "Ligar"]));
      expect(shown.getByTestId("column-count").textContent).toBe("3");

      release();
      await waitFor(() => expect((top ? toasts.success : toasts.error).mock.calls.length).toBe(1));
      await waitFor(() => expect(shown.getAllByRole("heading", { level: 3 }).map((heading) => heading.textContent)).toEqual(titles));
      expect(shown.getByTestId("column-count").textContent).toBe(count);
      expect(calls.find((call) => call.path === "/card")?.body).toMatchObject({ title: "Ligar", pipeline_id: 1, environment_id: 9, top });
      expect(top ? toasts.success : toasts.error).toHaveBeenCalledWith(top ? "Tarefa criada com sucesso!" : "Erro ao criar tarefa");
    });

    it("cancels on Escape and on an empty name", async () => {
      const calls = renderBoard({ "GET /environment/9/board": boardOf([{ id: 1, name: "A fazer", cards: [entry(1, 1)] }]) });
      const shown = within(await column("A fazer"));
      fireEvent.click(shown.getByRole("button", { name: "Novo" }));
      fireEvent.change(shown.getByRole("textbox"), { target: { value: "Ligar" } });
      fireEvent.keyDown(shown.getByRole("textbox"), { key: "Escape" });
      fireEvent.click(shown.getByRole("button", { name: "Adicionar novo" }));
      fireEvent.blur(shown.getByRole("textbox"));
      expect(shown.queryByRole("textbox")).toBeNull();
      expect(calls.filter((call) => call.path === "/card")).toEqual([]);
    });
  });
});
