import { onlineManager, QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, renderHook, waitFor } from "@testing-library/react";
import { HttpResponse } from "msw";
import type { ReactNode } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { queryKeys } from "../../core/query/queryKeys";
import { clearOfflineStore } from "../../offline/clearOfflineStore";
import { holdCardAction, takeHeldCardActions } from "../data/pendingOptimisticCardActions";
import { listOpenActions } from "../../offline/queue/actionStore";
import { runQueue } from "../../offline/queue/runQueue";
import { offlineDb } from "../../offline/offlineDb";
import { answerApi } from "../../test/apiAnswers";
import { useCreateCardMutation, type CreateCardRequest } from "./useCreateCardMutation";

beforeEach(async () => {
  await clearOfflineStore();
});

afterEach(async () => {
  vi.restoreAllMocks();
  onlineManager.setOnline(true);
  await runQueue();
});

const UUID = "3f1c2b4a-5d6e-4f70-8a9b-0c1d2e3f4a5b";
const BOARD_KEY = queryKeys.environmentBoard(40, 1, 8, "", "asc", "sort_card", {}, null, null);
const COLUMN_KEY = queryKeys.pipelineCardsByColumn(40, 7, "", "asc", "sort_card", {}, { from: null, to: null }, 8);
const held = { card_id: 1, card_pivot_id: 11, card: { id: 1, uuid: "held", title: "Antigo" } };

function setUp() {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  client.setQueryData(BOARD_KEY, { pipelines: [{ id: 7, cards: { data: [held], total: 9, current_page: 1, last_page: 2 } }] });
  client.setQueryData(COLUMN_KEY, { pages: [{ cards: [held], currentPage: 1, lastPage: 2, total: 9, hasMore: true }], pageParams: [1] });
  const wrapper = ({ children }: { children: ReactNode }) => <QueryClientProvider client={client}>{children}</QueryClientProvider>;
  const { result } = renderHook(() => useCreateCardMutation(), { wrapper });
  const boardCards = () => (client.getQueryData(BOARD_KEY) as { pipelines: { cards: { data: Record<string, unknown>[]; total: number } }[] }).pipelines[0].cards;
  const columnCards = () => (client.getQueryData(COLUMN_KEY) as { pages: { cards: Record<string, unknown>[] }[] }).pages[0].cards;
  return { client, result, boardCards, columnCards };
}

function request(overrides: Partial<CreateCardRequest> = {}): CreateCardRequest {
  return {
    cardUuid: UUID,
    nameTask: "Nova tarefa",
    pipeline_id_selected: 7,
    environment_id: 40,
    top: true,
    responsables: [3],
    due_start: "2026-05-12 09:00:00",
    pipelineMeta: { color: "#f00", name: "A fazer" },
    environmentName: "Produto",
    ...overrides,
  };
}

describe("creating a card in a column", () => {
  it("shows a temporary entry at once and gives it the server's ids when the create is answered", async () => {
    let release: () => void = () => undefined;
    const answered = new Promise<void>((resolve) => (release = resolve));
    const calls = answerApi({
      "POST /card": async () => {
        await answered;
        return HttpResponse.json({ card: { id: 5001, uuid: UUID, title: "Nova tarefa", card_pivots: [{ id: 1001 }] } }, { status: 201 });
      },
    });
    const { client, result, boardCards, columnCards } = setUp();
    const onOptimisticInsert = vi.fn();
    const onOptimisticSuccess = vi.fn();
    act(() => result.current.mutate(request({ onOptimisticInsert, onOptimisticSuccess })));
    await waitFor(() => expect(boardCards().data).toHaveLength(2));
    const temporaryId = boardCards().data[0].card_id as number;
    expect(Number.isInteger(temporaryId)).toBe(false);
    expect(boardCards().total).toBe(10);
    expect(columnCards()[0]).toMatchObject({ card_id: temporaryId, client_key: `ck-${temporaryId}`, card: { uuid: UUID, title: "Nova tarefa" } });
    expect(onOptimisticInsert).toHaveBeenCalledWith(expect.objectContaining({ card_id: temporaryId }), temporaryId, true);
    expect(client.getQueryState(queryKeys.cardDataV2(UUID))).toMatchObject({ dataUpdatedAt: 0 });

    release();
    await waitFor(() => expect(result.current.isSuccess).toBe(true));
    expect(boardCards().data[0]).toMatchObject({ card_id: 5001, card_pivot_id: 1001, card: { id: 5001, uuid: UUID } });
    expect(columnCards()[0]).toMatchObject({ card_id: 5001, card: { id: 5001 } });
    expect(onOptimisticSuccess).toHaveBeenCalledWith(temporaryId, expect.objectContaining({ cardId: 5001, cardPivotId: 1001 }), true);
    expect(calls[0].body).toMatchObject({ uuid: UUID, title: "Nova tarefa", pipeline_id: 7, environment_id: 40, top: true, responsables: [3], due_end: "2026-05-12 09:00:00" });
  });

  it("sends what was done to the temporary card, in order and to its server id, once the create is answered", async () => {
    let release: () => void = () => undefined;
    const answered = new Promise<void>((resolve) => (release = resolve));
    const calls = answerApi(
      {
        "POST /card": async () => {
          await answered;
          return HttpResponse.json({ card: { id: 5005, uuid: UUID, card_pivots: [{ id: 1005 }] } }, { status: 201 });
        },
      },
      { otherwise: () => HttpResponse.json({}) },
    );
    const { result, boardCards } = setUp();
    act(() => result.current.mutate(request({ responsables: [] })));
    await waitFor(() => expect(boardCards().data).toHaveLength(2));
    const temporaryId = String(boardCards().data[0].card_id);
    holdCardAction(temporaryId, { kind: "responsible", userId: 2, action: "add" });
    holdCardAction(temporaryId, { kind: "due-date", dueDate: "2026-06-01 10:00:00", dueEnd: null });
    holdCardAction(temporaryId, { kind: "status", nextStatus: "2026-06-02 10:00:00", nextProgress: null });
    holdCardAction(temporaryId, { kind: "delete", destroy: true });

    release();
    await waitFor(() => expect(calls.filter((call) => call.method !== "POST" || call.path !== "/card")).toHaveLength(4));
    expect(calls.slice(1).map((call) => `${call.method} ${call.path}`)).toEqual(["POST /responsablecard", "PUT /card/5005/subtask/update-dates", "PUT /card/finish", "DELETE /card/5005"]);
    expect(takeHeldCardActions(temporaryId)).toEqual([]);
  });

  it("takes the entry out again, forgets what was held for it and reports the temporary id when the create is refused", async () => {
    let release: () => void = () => undefined;
    const answered = new Promise<void>((resolve) => (release = resolve));
    answerApi({
      "POST /card": async () => {
        await answered;
        return HttpResponse.json({ message: "Sem permissão neste ambiente." }, { status: 403 });
      },
    });
    const { client, result, boardCards, columnCards } = setUp();
    const onOptimisticError = vi.fn();
    act(() => result.current.mutate(request({ onOptimisticError })));
    await waitFor(() => expect(boardCards().data).toHaveLength(2));
    const temporaryId = String(boardCards().data[0].card_id);
    holdCardAction(temporaryId, { kind: "delete", destroy: true });
    release();
    await waitFor(() => expect(result.current.isError).toBe(true));
    expect(takeHeldCardActions(temporaryId)).toEqual([]);
    expect(boardCards()).toMatchObject({ data: [held], total: 9 });
    expect(columnCards()).toEqual([held]);
    expect(onOptimisticError).toHaveBeenCalledWith(expect.any(Number));
    expect(client.getQueryData(queryKeys.cardDataV2(UUID))).toBeUndefined();
  });

  it("offline, shows a card going to the end of a column with more pages and keeps it waiting", async () => {
    vi.spyOn(navigator, "onLine", "get").mockReturnValue(false);
    onlineManager.setOnline(false);
    answerApi({ "POST /card": () => HttpResponse.error() });
    const { result, boardCards } = setUp();
    const onOptimisticInsert = vi.fn();
    act(() => result.current.mutate(request({ top: false, onOptimisticInsert })));
    await waitFor(() => expect(result.current.isSuccess).toBe(true));
    expect(boardCards().data.map((item) => (item.card as { title: string }).title)).toEqual(["Antigo", "Nova tarefa"]);
    expect(onOptimisticInsert).toHaveBeenCalledWith(expect.anything(), expect.any(Number), true);
    expect(Number.isInteger(boardCards().data[1].card_id)).toBe(false);
  });

  it("online, leaves out a card going to the end of a column with more pages", async () => {
    answerApi({ "POST /card": () => HttpResponse.json({ card: { id: 5003, uuid: UUID } }, { status: 201 }) });
    const { result, boardCards, columnCards } = setUp();
    const onOptimisticInsert = vi.fn();
    act(() => result.current.mutate(request({ top: false, onOptimisticInsert })));
    await waitFor(() => expect(result.current.isSuccess).toBe(true));
    expect(boardCards().data).toEqual([held]);
    expect(columnCards()).toEqual([held]);
    expect(onOptimisticInsert).toHaveBeenCalledWith(expect.anything(), expect.any(Number), false);
  });

  it("sends a subtask with its parent and no column, without a temporary entry", async () => {
    const calls = answerApi({ "POST /card": () => HttpResponse.json({ card: { id: 5004, uuid: UUID } }, { status: 201 }) });
    const { result, boardCards } = setUp();
    act(() => result.current.mutate(request({ pipeline_id_selected: null, parent_card_id: 1 })));
    await waitFor(() => expect(result.current.isSuccess).toBe(true));
    expect(boardCards().data).toEqual([held]);
    expect(calls[0].body).toMatchObject({ parent_card_id: 1, environment_id: 40 });
  });
});

describe("a card whose create is only queued", () => {
  /** The create made offline and settled as queued, the server answering `answer` once online. */
  async function queuedCreate(answer: () => Response) {
    let up = false;
    vi.spyOn(navigator, "onLine", "get").mockImplementation(() => up);
    onlineManager.setOnline(false);
    const calls = answerApi({ "POST /card": () => (up ? answer() : HttpResponse.error()) }, { otherwise: () => HttpResponse.json({}) });
    const { result, boardCards } = setUp();
    act(() => result.current.mutate(request({ responsables: [] })));
    await waitFor(() => expect(result.current.isSuccess).toBe(true));
    const goOnline = async () => {
      up = true;
      onlineManager.setOnline(true);
      await runQueue();
    };
    return { calls, temporaryId: String(boardCards().data[0].card_id), goOnline };
  }

  const queued = async () => (await listOpenActions()).map((action) => `${String(action.payload.op)} ${action.entityId}`);
  const sent = (calls: { method: string; path: string }[]) => calls.map((call) => `${call.method} ${call.path}`).filter((call, at, all) => call !== "POST /card" || all.indexOf(call) === at);

  it("queues what is done to it afterwards under its uuid, sent in order after the create", async () => {
    const { calls, temporaryId, goOnline } = await queuedCreate(() => HttpResponse.json({ card: { id: 5007, uuid: UUID, card_pivots: [{ id: 1007 }] } }, { status: 201 }));
    holdCardAction(temporaryId, { kind: "due-date", dueDate: "2026-06-01 10:00:00", dueEnd: null });
    holdCardAction(temporaryId, { kind: "status", nextStatus: "2026-06-02 10:00:00", nextProgress: null });
    await waitFor(async () => expect(await queued()).toEqual([`create ${UUID}`, `due-date ${UUID}`, `status ${UUID}`]));
    expect(takeHeldCardActions(temporaryId)).toEqual([]);

    await goOnline();
    await waitFor(() => expect(sent(calls)).toEqual(["POST /card", "PUT /card/5007/subtask/update-dates", "PUT /card/finish"]));
  });

  it("drops them with the create when the server refuses it", async () => {
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    const { calls, temporaryId, goOnline } = await queuedCreate(() => HttpResponse.json({ message: "Sem permissão neste ambiente." }, { status: 403 }));
    holdCardAction(temporaryId, { kind: "status", nextStatus: "2026-06-02 10:00:00", nextProgress: null });
    await waitFor(async () => expect(await queued()).toEqual([`create ${UUID}`, `status ${UUID}`]));

    await goOnline();
    await waitFor(async () => expect(await queued()).toEqual([]));
    expect(sent(calls)).toEqual(["POST /card"]);
  });
});

describe("a card create that does not go through", () => {
  const arrived = { card_id: 2, card_pivot_id: 12, card: { id: 2, uuid: "arrived", title: "Chegou" } };
  type ColumnAnswer = { pages: { cards: unknown[] }[] };

  it.each([
    ["refused as it is sent", false],
    ["queued offline and refused once online", true],
  ])("when %s, takes the entry out of the board and column answers, leaving a card that arrived meanwhile, and stores no row", async (_case, offline) => {
    let up = !offline;
    vi.spyOn(navigator, "onLine", "get").mockImplementation(() => up);
    onlineManager.setOnline(up);
    let release: () => void = () => undefined;
    const answered = new Promise<void>((resolve) => (release = resolve));
    answerApi({
      "POST /card": async () => {
        if (!up) return HttpResponse.error();
        await answered;
        return HttpResponse.json({ message: "Sem permissão neste ambiente." }, { status: 403 });
      },
    });
    const { client, result, boardCards, columnCards } = setUp();
    const board = client.getQueryData(BOARD_KEY);
    act(() => result.current.mutate(request({ responsables: [] })));
    await waitFor(() => expect(boardCards().data).toHaveLength(2));
    act(() => client.setQueryData<ColumnAnswer>(COLUMN_KEY, (data) => data && { ...data, pages: [{ ...data.pages[0], cards: [arrived, ...data.pages[0].cards] }] }));
    if (offline) {
      await waitFor(() => expect(result.current.isSuccess).toBe(true));
      up = true;
      onlineManager.setOnline(true);
      void runQueue();
    }
    release();

    await waitFor(() => expect(boardCards().data).toEqual([held]));
    expect(client.getQueryData(BOARD_KEY)).toEqual(board);
    expect(columnCards()).toEqual([arrived, held]);
    expect(client.getQueryData(queryKeys.cardDataV2(UUID))).toBeUndefined();
    await waitFor(async () => expect(await listOpenActions()).toEqual([]));
    expect(await offlineDb.cards.where("uuid").equals(UUID).count()).toBe(0);
  });
});
