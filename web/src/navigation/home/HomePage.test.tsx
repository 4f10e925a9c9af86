import { QueryClientProvider } from "@tanstack/react-query";
import { render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { I18nextProvider } from "react-i18next";
import { MemoryRouter } from "react-router";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { TaskDetailsContext, type TaskDetails } from "../../cards/TaskDetailsProvider";
import { ChatProvider } from "../../chat/ChatProvider";
import { ACME, chatListAnswer, enterpriseValue, newQueryClient } from "../../chat/testing";
import type { Chat } from "../../chat/chat";
import { EnvironmentContext, type EnvironmentContextValue } from "../../core/currentEnvironment/environmentContext";
import { EnterpriseContext } from "../../core/enterprise/enterpriseContext";
import { ANA, scriptApi, signIn } from "../../core/enterprise/testing";
import { AuthProvider } from "../../core/session/AuthProvider";
import { testTranslations } from "../../kit/testing/renderKit";
import { EnterprisePreferencesProvider, useEnterprisePreferences } from "../../core/enterprise/EnterprisePreferencesProvider";
import { finishedAt, greetingKey, initialsColour, isOverdue } from "./dashboardRules";
import type { DashboardCard } from "./dashboardSummary";
import { HomePage } from "./HomePage";

// A Wednesday morning, local time.
const NOW = new Date(2026, 4, 6, 10, 30);

interface Setup {
  summary?: Record<string, unknown>;
  chats?: Partial<Chat>[];
  environments?: Record<string, unknown>[];
}

const card = (id: number, fields: Partial<DashboardCard> = {}): DashboardCard => ({ id, uuid: `card-${id}`, title: `Tarefa ${id}`, ...fields });

function answer({ summary = {}, chats = [], environments = [] }: Setup = {}) {
  return scriptApi({
    "GET /auth/me": () => HttpResponse.json({ ...ANA, name: "Ana Souza" }),
    "GET /dashboard/info": () => HttpResponse.json({ data: summary }),
    "GET /folder": () => HttpResponse.json({ folders: [], environments, favorite_environments: [] }),
    "GET /chats": chatListAnswer({ environments: chats }),
    "GET /enterprise/preferences": () => HttpResponse.json({ data: { home: { card_painel_size: "modal" } } }),
  });
}

function PreferencesProbe() {
  return <output data-testid="preferences">{JSON.stringify(useEnterprisePreferences().preferences)}</output>;
}

function renderHome() {
  const openTask = vi.fn();
  const handleEnvironmentChange = vi.fn(() => Promise.resolve());
  render(
    <I18nextProvider i18n={testTranslations()}>
      <QueryClientProvider client={newQueryClient()}>
        <MemoryRouter initialEntries={[`/c/${ACME.uuid}`]}>
          <AuthProvider>
            <EnterpriseContext.Provider value={enterpriseValue(ACME)}>
              <EnvironmentContext.Provider value={{ environment: null, handleEnvironmentChange } as unknown as EnvironmentContextValue}>
                <TaskDetailsContext.Provider value={{ openTask } as unknown as TaskDetails}>
                  <EnterprisePreferencesProvider>
                    <ChatProvider>
                      <HomePage />
                      <PreferencesProbe />
                    </ChatProvider>
                  </EnterprisePreferencesProvider>
                </TaskDetailsContext.Provider>
              </EnvironmentContext.Provider>
            </EnterpriseContext.Provider>
          </AuthProvider>
        </MemoryRouter>
      </QueryClientProvider>
    </I18nextProvider>,
  );
  return { openTask, handleEnvironmentChange };
}

const section = (name: string) => screen.getByRole("region", { name });
const counter = (slot: string) => document.querySelector<HTMLElement>(`[data-slot=${slot}]`) as HTMLElement;
const rowOf = (title: string) => screen.getByText(title).closest("[data-slot=task-row]") as HTMLElement;

beforeEach(() => {
  signIn({ user: { ...ANA, name: "Ana Souza" } });
  vi.useFakeTimers({ toFake: ["Date"], now: NOW });
});

afterEach(() => vi.useRealTimers());

describe("the counters", () => {
  it.each([
    ["three meetings of the week, none today", ["2026-05-07 09:00:00", "2026-05-08 09:00:00", "2026-05-09 09:00:00"], "3", "Esta semana"],
    ["one of them today", ["2026-05-06 15:00:00", "2026-05-08 09:00:00", "2026-05-09 09:00:00"], "1", "Hoje"],
  ])("count %s", async (_case, dues, value, subtext) => {
    answer({ summary: { pending_cards: 4, progress_cards: 2, unread_messages: 7, meets: dues.map((due, index) => card(index, { due_start: due })) } });
    renderHome();
    await waitFor(() => {
      expect(counter("counter-meetings")).toHaveTextContent(`Reuniões${value}${subtext}`);
      expect(counter("counter-pending")).toHaveTextContent("Itens pendentes4");
      expect(counter("counter-in-progress")).toHaveTextContent("Itens em progresso2");
      expect(counter("counter-unread")).toHaveTextContent("Mensagens não lidas7");
    });
  });

  it("counts missing fields as 0 and empty lists, with the empty texts", async () => {
    answer({ summary: { pending_cards: "x" } });
    renderHome();
    await waitFor(() => expect(counter("counter-meetings")).toHaveTextContent("0Esta semana"));
    expect(counter("counter-pending")).toHaveTextContent("0");
    expect(within(section("Calendário")).getByText("Sua agenda está limpa")).toBeInTheDocument();
    expect(within(section("Minhas prioridades")).getByText("Tudo sob controle")).toBeInTheDocument();
    expect(within(section("Conversas recentes")).getByText("Silêncio por aqui")).toBeInTheDocument();
  });
});

describe("the agenda and the priorities", () => {
  it("label the due day and mark overdue cards; a private card shows its lock", async () => {
    answer({
      summary: {
        agenda: [
          card(1, { title: "Relatório", due_start: "2026-05-05 10:00:00", environment: { id: 10, name: "Vendas" } }),
          card(2, { title: "Reunião cedo", due_start: "2026-05-06 08:00:00" }),
          card(3, { title: "Marcada", due_start: "2026-05-07 08:00:00", is_overdue: true }),
          card(4, { title: "Mais tarde", due_start: "2026-05-20 08:00:00" }),
          card(5, { title: "Sem data legível", due_start: "logo mais" }),
          card(6, { title: "Segredo", is_private: "1", environment: { id: 10, name: "Vendas" } }),
        ],
        priorities: [card(7, { title: "Servidor", priority: "Urgente" }), card(8, { title: "Qualquer", priority: "Outra" })],
      },
    });
    renderHome();
    await screen.findByText("Segredo");
    const due = (title: string) => rowOf(title).querySelector("[data-slot=due-label]");
    expect(["Relatório", "Reunião cedo", "Marcada", "Mais tarde"].map((title) => [due(title)?.textContent, due(title)?.getAttribute("data-overdue")])).toEqual([
      ["Ontem", "true"],
      ["Hoje", "false"],
      ["Amanhã", "true"],
      ["20/05", "false"],
    ]);
    expect(due("Sem data legível")).toBeNull();
    expect(within(rowOf("Segredo")).getByText("Privado")).toBeInTheDocument();
    expect(within(rowOf("Segredo")).queryByText("Vendas")).toBeNull();
    expect(within(rowOf("Relatório")).getByText("Vendas")).toBeInTheDocument();
    expect(within(section("Calendário")).getByRole("heading")).toHaveTextContent("Calendário6");
    expect(within(rowOf("Servidor")).getByText("Urgente")).toBeInTheDocument();
    expect(within(rowOf("Qualquer")).getByText("Baixa")).toBeInTheDocument();
  });

  it("shows a card as finished by its finished_at, and by the column only without that field", async () => {
    answer({
      summary: {
        agenda: [
          card(1, { title: "Carimbada", finished_at: "2026-05-05 10:00:00", pipeline: { name: "Aberto" } }),
          card(2, { title: "Coluna antiga", pipeline: { name: "Concluído" }, updated_at: "2026-05-05 11:00:00" }),
          card(3, { title: "Reaberta", finished_at: null, pipeline: { name: "Concluído" } }),
          card(4, { title: "Coluna padrão", pipeline: { name: "Concluída" } }),
        ],
      },
    });
    renderHome();
    await screen.findByText("Carimbada");
    const status = (title: string) => rowOf(title).querySelector("[data-slot=finish-task-button]")?.getAttribute("data-status");
    expect(["Carimbada", "Coluna antiga", "Reaberta", "Coluna padrão"].map(status)).toEqual(["completed", "completed", "pending", "pending"]);
  });

  it("opens a row's card by its uuid, else its id, in its environment completed from the folder answer", async () => {
    answer({
      summary: { agenda: [card(1, { title: "Com uuid", environment: { id: 10, name: "Vendas" } }), card(2, { title: "Sem uuid", uuid: null })] },
      environments: [{ id: 10, uuid: "env-10", name: "Vendas", color: "#ff0000", photo: null }],
    });
    const { openTask, handleEnvironmentChange } = renderHome();
    await waitFor(() => expect(rowOf("Com uuid").querySelector("[data-testid=environment-colour]")).toHaveStyle({ backgroundColor: "#ff0000" }));
    await userEvent.click(within(rowOf("Com uuid")).getByRole("button", { name: /Com uuid/ }));
    expect(handleEnvironmentChange).toHaveBeenCalledWith(expect.objectContaining({ id: 10, uuid: "env-10" }));
    expect(openTask).toHaveBeenLastCalledWith("card-1", "Com uuid");
    await userEvent.click(within(rowOf("Sem uuid")).getByRole("button", { name: /Sem uuid/ }));
    expect(openTask).toHaveBeenLastCalledWith("2", "Sem uuid");
    expect(handleEnvironmentChange).toHaveBeenCalledTimes(1);
  });

  it.each([
    ["due yesterday, at midnight", "2026-05-05 18:00:00", new Date(2026, 4, 6, 0, 0), true],
    ["due today, just before midnight", "2026-05-06 08:00:00", new Date(2026, 4, 6, 23, 59, 59), false],
    ["with an unreadable date", "ontem", NOW, false],
  ])("counts a card %s as overdue: %s", (_case, due, now, overdue) => {
    expect(isOverdue(card(1, { due_start: due }), now)).toBe(overdue);
  });

  it("reads the finish time from finished_at, else from a column named Concluído", () => {
    expect(finishedAt(card(1, { finished_at: "a", pipeline: { name: "Aberto" } }))).toBe("a");
    expect(finishedAt(card(1, { pipeline: { name: "Concluído" }, updated_at: "b" }))).toBe("b");
    expect(finishedAt(card(1, { finished_at: null, pipeline: { name: "Concluído" } }))).toBeNull();
  });
});

describe("the recent conversations", () => {
  const chat = (id: number, sentAt: string, color: string | null = null): Partial<Chat> => ({
    id,
    name: `Ambiente ${id}`,
    kind: "environment",
    environment: { name: `Ambiente ${id}`, color },
    last_message: { sent_at: sentAt, content: { text: `Oi ${id}` }, author: { id: id === 1 ? 1 : 9 } },
    unread_messages: id === 2 ? 120 : 0,
  });

  it("lists the six latest with their times, the author prefix, the unread count and readable initials", async () => {
    answer({
      chats: [
        chat(1, "2026-05-06 09:15:00", "#fff"),
        chat(2, "2026-05-05 20:00:00", "#1e3a8a"),
        chat(3, "2026-05-04 20:00:00", "azul"),
        chat(4, "2026-05-03 20:00:00"),
        chat(5, "2026-05-02 20:00:00"),
        chat(6, "2026-05-01 20:00:00"),
        chat(7, "2026-04-01 20:00:00"),
        { id: 8, name: "Sem mensagem", kind: "environment" },
      ],
    });
    renderHome();
    const list = section("Conversas recentes");
    await within(list).findByText("Ambiente 1");
    const rows = within(list).getAllByRole("button");
    expect(rows.map((row) => row.textContent)).toEqual([
      "AAmbiente 109:15Você: Oi 1",
      "AAmbiente 2OntemOi 299+",
      "AAmbiente 3seg.Oi 3",
      "AAmbiente 4dom.Oi 4",
      "AAmbiente 5sáb.Oi 5",
      "AAmbiente 6sex.Oi 6",
    ]);
    const initial = (row: number) => rows[row]?.querySelector("[data-slot=environment-initial]");
    expect([0, 1, 2].map((row) => initial(row)?.getAttribute("style"))).toEqual([
      expect.stringContaining("color: rgb(39, 39, 42)"),
      expect.stringContaining("color: rgb(255, 255, 255)"),
      expect.stringContaining("color: rgb(255, 255, 255)"),
    ]);
  });

  it.each([
    ["a white three-digit colour", "#FFF", "#27272a"],
    ["a dark one", "#1e3a8a", "#ffffff"],
    ["an unreadable one", "azul", "#ffffff"],
  ])("writes initials on %s in %s", (_case, colour, text) => {
    expect(initialsColour(colour)).toBe(text);
  });
});

describe("the page", () => {
  it.each([
    [9, "good_morning"],
    [12, "good_afternoon"],
    [17, "good_afternoon"],
    [18, "good_evening"],
  ])("greets at %s hours with %s", (hour, key) => {
    expect(greetingKey(hour)).toBe(key);
  });

  it("greets the user by first name under the enterprise's title and merges the task style without saving it", async () => {
    const calls = answer({ summary: { my_tasks_style: { layout: "board" } } });
    renderHome();
    expect(await screen.findByRole("heading", { level: 1 })).toHaveTextContent("Bom dia, Ana 👋");
    expect(document.title).toBe("Acme | Oxel");
    await waitFor(() => expect(JSON.parse(screen.getByTestId("preferences").textContent ?? "{}")).toEqual({ home: { card_painel_size: "modal" }, my_tasks_style: { layout: "board" } }));
    expect(calls.some((call) => call.method === "PUT")).toBe(false);
  });

  it("asks for the summary again every 10 seconds and at once when the window regains focus", async () => {
    vi.useFakeTimers({ toFake: ["Date", "setInterval", "clearInterval"], now: NOW });
    const calls = answer();
    renderHome();
    const asked = () => calls.filter((call) => call.path === "/dashboard/info");
    await vi.waitFor(() => expect(asked()).toHaveLength(1));
    expect(asked()[0]?.query).toEqual({ enterprise_uuid: ACME.uuid, user_id: "1" });
    await vi.advanceTimersByTimeAsync(9_000);
    expect(asked()).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(1_000);
    await vi.waitFor(() => expect(asked()).toHaveLength(2));
    document.dispatchEvent(new Event("visibilitychange", { bubbles: true }));
    await vi.waitFor(() => expect(asked()).toHaveLength(3));
  });
});
