import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, fireEvent, render, renderHook, screen, waitFor } from "@testing-library/react";
import { HttpResponse } from "msw";
import type { ReactNode } from "react";
import { I18nextProvider } from "react-i18next";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { onCardEvent } from "../../../../cards/cardWindowEvents";
import type { Environment } from "../../../../core/currentEnvironment/environment";
import { testTranslations } from "../../../../kit/testing/renderKit";
import { TooltipProvider } from "../../../../kit/ui/tooltip";
import { takeHeldCardActions } from "../../../../cards/data/pendingOptimisticCardActions";
import { answerApi } from "../../../../test/apiAnswers";
import type { BoardEntry } from "../../../board/boardEntries";
import { FaceContext, type FaceShared } from "./faceContext";
import { KanbanCardFace } from "./KanbanCardFace";
import { useDeleteFaceCard } from "./useDeleteFaceCard";

const deletes = vi.hoisted(() => ({ mutate: vi.fn() }));
vi.mock("../../../../cards/cardOperations", () => ({
  FinishTaskButton: ({ disabled }: { disabled?: boolean }) => (
    <button type="button" disabled={disabled}>
      status
    </button>
  ),
  ResponsibleButton: ({ editable }: { editable?: boolean }) => (
    <button type="button" disabled={!editable}>
      responsáveis
    </button>
  ),
  DateModalButton: ({ disabled }: { disabled?: boolean }) => (
    <button type="button" disabled={disabled}>
      prazo
    </button>
  ),
  useDeleteCardMutation: () => ({ mutate: deletes.mutate }),
  MoveCard: ({ task }: { task: { title: string } }) => <div role="dialog">{`mover ${task.title}`}</div>,
}));
const toasts = vi.hoisted(() => ({ success: vi.fn(), error: vi.fn() }));
vi.mock("../../../../kit/toast", () => ({ toast: toasts }));

const environment = { id: 9, uuid: "env-9", name: "Vendas", card_painel_size: "sidebar" } as Environment;
const entry = (card: Record<string, unknown> = {}): BoardEntry => ({ card_id: 5, card_pivot_id: 50, pipeline_id: 1, card: { id: 5, uuid: "u5", title: "Proposta", ...card } }) as BoardEntry;

function Face({ shared, item }: { shared: FaceShared; item: BoardEntry }) {
  return (
    <FaceContext.Provider value={shared}>
      <KanbanCardFace entry={item} columnColor="#123456" />
    </FaceContext.Provider>
  );
}

function renderFace(item: BoardEntry, overrides: Partial<FaceShared> = {}) {
  answerApi({ "GET /inputs/9": () => HttpResponse.json({ inputs: [] }) });
  const shared: FaceShared = { environment, enterpriseUuid: "ent", columnVisibility: {}, canEdit: true, openUuid: undefined, openCard: vi.fn(), deleteCard: vi.fn(), selectEnvironment: vi.fn(), ...overrides };
  const wrapper = ({ children }: { children: ReactNode }) => (
    <I18nextProvider i18n={testTranslations()}>
      <QueryClientProvider client={new QueryClient({ defaultOptions: { queries: { retry: false } } })}>
        <TooltipProvider>{children}</TooltipProvider>
      </QueryClientProvider>
    </I18nextProvider>
  );
  render(<Face shared={shared} item={item} />, { wrapper });
  return shared;
}

beforeEach(() => localStorage.clear());

describe("the card face", () => {
  it("shows the priority chip for spellings it knows, none for others", () => {
    renderFace(entry({ priority: "HIGH" }));
    expect(screen.getByText("Alta")).toBeInTheDocument();
  });

  it("shows no chip for an unknown priority and nothing for a rating that is no number", () => {
    renderFace(entry({ priority: "Crítica", inputs: [{ input_card_id: 3, name: "Nota", type: "rating", value: "muito" }] }));
    expect(screen.queryByText("Crítica")).toBeNull();
    expect(screen.queryByTestId("rating")).toBeNull();
  });

  it("draws one bar for a place in another environment, in the letter colour of a white column", () => {
    renderFace(
      entry({
        card_pivots: [
          { id: 50, environment: { id: 9, name: "Vendas" }, column: { name: "A fazer", color: "#000000" } },
          { id: 51, environment: { id: 10, uuid: "env-10", name: "Suporte" }, column: { name: "entrada", color: "#FFF" } },
        ],
      }),
    );
    const bars = screen.getAllByTestId("place-bar");
    expect(bars).toHaveLength(1);
    expect(bars[0].getAttribute("aria-label")).toBe("Suporte");
    expect(bars[0].style.backgroundColor).not.toBe("rgb(255, 255, 255)");
  });

  it("lets a comment user open the card but offers no menu and keeps the status, responsible and due-date controls off", () => {
    const shared = renderFace(entry(), { canEdit: false });
    expect(screen.queryByRole("button", { name: "Mais opções" })).toBeNull();
    for (const name of ["status", "responsáveis", "prazo"]) expect(screen.getByRole("button", { name })).toBeDisabled();
    fireEvent.contextMenu(screen.getByRole("heading", { name: "Proposta" }));
    expect(screen.queryByRole("menuitem")).toBeNull();
    fireEvent.click(screen.getByRole("heading", { name: "Proposta" }));
    expect(shared.openCard).toHaveBeenCalledWith(expect.objectContaining({ uuid: "u5" }));
  });

  it("leaves out the responsible and due-date controls switched off in the view", () => {
    renderFace(entry(), { columnVisibility: { responsible: false, due_date: true } });
    expect(screen.queryByRole("button", { name: "responsáveis" })).toBeNull();
    expect(screen.getByRole("button", { name: "prazo" })).toBeEnabled();
  });

  it("offers move and delete to a user with edit, the move opening the move dialog for the card", async () => {
    renderFace(entry());
    fireEvent.contextMenu(screen.getByRole("heading", { name: "Proposta" }));
    const items = await screen.findAllByRole("menuitem");
    expect(items.map((item) => item.textContent)).toEqual(["Detalhes da tarefas", "Mover tarefa", "Excluir"]);
    fireEvent.click(items[1]);
    expect(await screen.findByRole("dialog")).toHaveTextContent("mover Proposta");
  });

  it("mounts its menus when first pointed at, so that the press that follows opens the live one", async () => {
    renderFace(entry());
    // Out of sight until then, the look-alike draws no icon either.
    expect(screen.getByRole("button", { name: "Mais opções" })).not.toHaveAttribute("aria-haspopup");
    expect(screen.getByRole("button", { name: "Mais opções" }).querySelector("svg")).toBeNull();
    fireEvent.pointerEnter(screen.getByRole("article"));
    const more = screen.getByRole("button", { name: "Mais opções" });
    expect(more).toHaveAttribute("aria-haspopup", "menu");
    expect(more.querySelector("svg")).not.toBeNull();
    fireEvent.pointerDown(more, { button: 0 });
    expect((await screen.findAllByRole("menuitem")).map((item) => item.textContent)).toEqual(["Mover", "Excluir"]);
  });

  it("goes live when focus arrives and keeps the focus on the control that replaces the focused one", () => {
    renderFace(entry({ comments_count: 2, attachments_count: 1 }));
    act(() => screen.getByRole("button", { name: "1 Anexo" }).focus());
    expect(screen.getByRole("button", { name: "Mais opções" })).toHaveAttribute("aria-haspopup", "menu");
    expect(screen.getByRole("button", { name: "1 Anexo" })).toHaveFocus();
  });

  it("opens a tab from its shortcut without opening the card as a click does", () => {
    const shared = renderFace(entry({ comments_count: 2 }));
    fireEvent.click(screen.getByRole("button", { name: "2 Comentários" }));
    expect(shared.openCard).toHaveBeenCalledTimes(1);
    expect(shared.openCard).toHaveBeenCalledWith(expect.objectContaining({ uuid: "u5" }), "inputs");
  });
});

describe("deleting from the face", () => {
  const heard: unknown[] = [];
  let stops: (() => void)[] = [];
  beforeEach(() => {
    heard.splice(0);
    deletes.mutate.mockReset();
    stops = [onCardEvent("card-deleted", (detail) => heard.push(["deleted", detail])), onCardEvent("card-deleted-failed", (detail) => heard.push(["failed", detail.pipeline_id]))];
  });
  afterEach(() => stops.forEach((stop) => stop()));

  function deleter() {
    const { result } = renderHook(() => useDeleteFaceCard(9), { wrapper: ({ children }: { children: ReactNode }) => <I18nextProvider i18n={testTranslations()}>{children}</I18nextProvider> });
    return (item: BoardEntry) => result.current(item);
  }

  it("holds the delete of a card still being created and sends nothing", () => {
    deleter()(entry({ id: 0.42, uuid: "temp-1" }));
    expect(deletes.mutate).not.toHaveBeenCalled();
    expect(takeHeldCardActions("0.42")).toEqual([{ kind: "delete", destroy: true }]);
    expect(heard).toEqual([["deleted", { card_id: 0.42, pipeline_id: 1 }]]);
  });

  it("takes the card off at once and puts it back with the error when the delete fails", async () => {
    deletes.mutate.mockImplementation((_variables, { onError }) => onError());
    deleter()(entry());
    expect(deletes.mutate).toHaveBeenCalledWith({ cardId: "5", destroy: true }, expect.anything());
    await waitFor(() => expect(heard).toEqual([["deleted", { card_id: 5, pipeline_id: 1 }], ["failed", 1]]));
    expect(toasts.error).toHaveBeenCalledWith("Erro ao excluir tarefa");
  });
});
