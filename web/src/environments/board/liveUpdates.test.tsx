import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, renderHook } from "@testing-library/react";
import type { ReactNode } from "react";
import { I18nextProvider } from "react-i18next";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { dispatchCardEvent } from "../../cards/cardWindowEvents";
import { RECONNECTED_EVENT } from "../../core/realtime/connectionWatch";
import { testTranslations } from "../../kit/testing/renderKit";
import type { BoardEntry } from "./boardEntries";
import { BoardMemory } from "./boardMemory";
import { dragState } from "./dragState";
import { applyCardUpdates, moveCardIn, removeCard, restoreCard } from "./liveUpdates";
import { useBoardLiveUpdates } from "./useBoardLiveUpdates";

const channel = vi.hoisted(() => ({ handlers: {} as Record<string, (data: unknown) => void> }));
vi.mock("../../core/realtime/realtimeClient", () => ({
  useEnvironmentChannel: (_enterprise: unknown, _environment: unknown, handlers: Record<string, (data: unknown) => void>) => {
    channel.handlers = handlers;
  },
}));
const toasts = vi.hoisted(() => ({ error: vi.fn() }));
vi.mock("../../kit/toast", () => ({ toast: toasts }));

const entry = (id: number, card: Record<string, unknown> = {}) => ({ card_id: id, card_pivot_id: id + 100, card: { id, uuid: `u${id}`, title: `T${id}`, ...card } }) as BoardEntry;

function boardWith(columns: Record<string, BoardEntry[]>): BoardMemory {
  const memory = new BoardMemory();
  for (const [key, cards] of Object.entries(columns)) {
    memory.setCards(key, cards);
    memory.setPageState(key, { current_page: 1, last_page: 1, total: cards.length + 10, has_more: false, next_cursor: null });
  }
  return memory;
}

const titles = (memory: BoardMemory, key: string) => memory.cards(key).map((item) => item.card.title);

describe("live changes to the board's memory", () => {
  it("patches the fields present, found through the index or by any id, and leaves other columns' lists alone", () => {
    const memory = boardWith({ "col-1": [entry(1), entry(2)], "col-2": [entry(3)] });
    const other = memory.cards("col-2");
    applyCardUpdates(memory, [
      { card_id: 1, title: "novo", priority: "", comments_count: 4 },
      { id: 2, partial_inputs: [{ input_card_id: 7, name: "Valor", type: "text", content: "10" }] },
      { card_id: 99, title: "nobody" },
    ]);
    const [first, second] = memory.cards("col-1");
    expect(first.card).toMatchObject({ title: "novo", priority: null, comments_count: 4 });
    expect(second.card.inputs).toEqual([expect.objectContaining({ input_card_id: 7, name: "Valor", value: "10" })]);
    expect(memory.cards("col-2")).toBe(other);
  });

  it("takes a deleted card off its column with one card less, and puts a failed delete back at the top once", () => {
    const memory = boardWith({ "col-1": [entry(1), entry(2)] });
    removeCard(memory, 2);
    removeCard(memory, 42);
    expect([titles(memory, "col-1"), memory.pageState("col-1")?.total]).toEqual([["T1"], 11]);
    restoreCard(memory, "col-1", entry(2));
    restoreCard(memory, "col-1", entry(2));
    expect([titles(memory, "col-1"), memory.pageState("col-1")?.total]).toEqual([["T2", "T1"], 12]);
  });

  it("moves a card in from another environment to the top of its column, which then has two pages", () => {
    const memory = boardWith({ "col-1": [entry(1), entry(2)], "col-2": [entry(3)] });
    moveCardIn(memory, 2, "col-1", "col-2", 20);
    expect([titles(memory, "col-1"), titles(memory, "col-2")]).toEqual([["T1"], ["T2", "T3"]]);
    expect(memory.cards("col-2")[0]).toMatchObject({ pipeline_id: 20, card: { pipeline_id: 20 } });
    expect([memory.pageState("col-1")?.total, memory.pageState("col-2")?.total, memory.loadedPages("col-2")]).toEqual([11, 12, 2]);
  });
});

describe("the board's live events", () => {
  let client: QueryClient;
  let memory: BoardMemory;

  beforeEach(() => {
    vi.useFakeTimers();
    client = new QueryClient();
    memory = boardWith({ "col-1": [entry(1), entry(2)], "col-2": [entry(3)] });
    const wrapper = ({ children }: { children: ReactNode }) => (
      <I18nextProvider i18n={testTranslations()}>
        <QueryClientProvider client={client}>{children}</QueryClientProvider>
      </I18nextProvider>
    );
    renderHook(() => useBoardLiveUpdates({ memory, enterpriseId: 3, environmentId: 9, keyOfColumn: (id) => `col-${String(id)}` }), { wrapper });
  });

  afterEach(() => {
    vi.useRealTimers();
    dragState.setDragging(false);
  });

  it("applies card updates 100 ms after the first, and a batch at once with what is queued", () => {
    act(() => {
      dispatchCardEvent("card-updated", { card_id: 1, title: "a" });
      vi.advanceTimersByTime(60);
      dispatchCardEvent("card-updated", { card_id: 2, title: "b" });
      vi.advanceTimersByTime(39);
    });
    expect(titles(memory, "col-1")).toEqual(["T1", "T2"]);
    act(() => vi.advanceTimersByTime(1));
    expect(titles(memory, "col-1")).toEqual(["a", "b"]);

    act(() => {
      dispatchCardEvent("card-updated", { card_id: 1, title: "queued" });
      channel.handlers["cards.batch-updated"]({ updates: [{ card_id: 3, title: "batch" }] });
    });
    expect([titles(memory, "col-1"), titles(memory, "col-2")]).toEqual([["queued", "b"], ["batch"]]);
  });

  it("routes the delete events to the board, and holds every event during a drag to apply them in order after it", () => {
    act(() => dispatchCardEvent("card-deleted", { card_id: 1, pipeline_id: 1 }));
    expect(titles(memory, "col-1")).toEqual(["T2"]);
    act(() => dispatchCardEvent("card-deleted-failed", { card: entry(1) as never, pipeline_id: 2 }));
    expect(titles(memory, "col-2")).toEqual(["T1", "T3"]);

    act(() => {
      dragState.setDragging(true);
      dispatchCardEvent("card-deleted", { card_id: 3, pipeline_id: 2 });
      dispatchCardEvent("card-updated", { card_id: 2, title: "dragged" });
      dispatchCardEvent("card-moved-environment", { cardId: "2", fromPipelineId: "1", toPipelineId: "2" });
      vi.advanceTimersByTime(200);
    });
    expect([titles(memory, "col-1"), titles(memory, "col-2")]).toEqual([["T2"], ["T1", "T3"]]);

    act(() => dragState.setDragging(false));
    expect([titles(memory, "col-1"), titles(memory, "col-2")]).toEqual([[], ["T2", "T1"]]);
    act(() => vi.advanceTimersByTime(100));
    expect(titles(memory, "col-2")).toEqual(["dragged", "T1"]);
  });

  it("refreshes the board and column queries on an environment change, a failed clear and a reconnection", () => {
    const invalidate = vi.spyOn(client, "invalidateQueries");
    const refreshed = () => invalidate.mock.calls.map(([filters]) => filters?.queryKey);
    act(() => channel.handlers["environment.updated"]({}));
    expect(refreshed()).toEqual([["environment-board", 9], ["pipeline-cards-by-column", 9]]);
    act(() => channel.handlers["environment.clear-failed"]({}));
    expect(toasts.error).toHaveBeenCalledWith("Não foi possível concluir a exclusão dos dados");
    act(() => void window.dispatchEvent(new Event(RECONNECTED_EVENT)));
    expect(refreshed()).toHaveLength(6);
  });
});
