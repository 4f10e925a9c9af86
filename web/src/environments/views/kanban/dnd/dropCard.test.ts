import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, renderHook, waitFor } from "@testing-library/react";
import { createElement, type ReactNode } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { LocalChange } from "../../../../offline/queuedWrite";
import { emptyBoardFilter } from "../../../board/filters/boardFilter";
import type { Pipeline } from "../../../records/boardRecords";
import type { BoardEntry } from "../../../board/boardEntries";
import { BoardMemory } from "../../../board/boardMemory";
import { boardKey, columnKey, type BoardView } from "../../../board/boardQueries";
import { useInlineCardCreation } from "../useInlineCardCreation";
import { BoardDnd } from "./BoardDnd";
import { dropCard, sendRememberedMove, writeColumnLists, type DropDeps } from "./dropCard";
import { dragState, type RememberedMove } from "../../../board/dragState";
import { showMove, useMoveCardMutation } from "./useMoveCardMutation";

// The queue stood in for: a card update's local change written, its move recorded by `sent`
// (payload, card id) and answered by it; a refusal takes the local change back first.
const queue = vi.hoisted(() => {
  const sent = vi.fn();
  const queueCardUpdate = vi.fn(async ({ cardId, ...payload }: Record<string, unknown>, local: LocalChange) => {
    await local.write();
    const outcome = Promise.resolve(sent(payload, cardId)).catch(async (error: unknown) => {
      await local.undo();
      throw error;
    });
    outcome.catch(() => undefined);
    return { outcome };
  });
  return { sent, queueCardUpdate, createCardViaQueue: vi.fn(), queueCardCreate: vi.fn() };
});
vi.mock("../../../../cards/data/cardActions", () => queue);
vi.mock("../../../../cards/TaskDetailsProvider", () => ({ useTaskDetails: () => ({ replaceTaskUuid: vi.fn() }) }));
vi.mock("../../../../core/session/AuthProvider", () => ({ useAuth: () => ({ user: { id: 7 } }) }));
const toasts = vi.hoisted(() => ({ success: vi.fn(), error: vi.fn(), info: vi.fn() }));
vi.mock("../../../../kit/toast", () => ({ toast: toasts }));

const CREATED = ["2026-01-01T10:00:00Z", "2026-01-02T10:00:00Z", "2026-01-03T10:00:00Z", "2026-01-04T10:00:00Z", "2026-01-05T10:00:00Z"];
const entry = (id: number, columnId: number, card: Record<string, unknown> = {}): BoardEntry =>
  ({ card_id: id, card_pivot_id: id + 100, pipeline_id: columnId, card: { id, uuid: `u-${id}`, title: `C${id}`, created_at: CREATED[id - 1], ...card } }) as BoardEntry;

const COLUMN_IDS: Record<string, number> = { "col-1": 1, "col-2": 2 };
const viewOf = (fields: Partial<BoardView> = {}): BoardView => ({ environmentId: 9, search: "", order: "asc", sortBy: "sort", filters: emptyBoardFilter(), from: null, to: null, ...fields });

interface Setup {
  columns: Record<string, BoardEntry[]>;
  /** Page sizes of a column's query, when not one page. */
  pageSizes?: Record<string, number[]>;
  view?: BoardView;
}

function setUp({ columns, pageSizes = {}, view = viewOf() }: Setup) {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false, gcTime: Infinity }, mutations: { retry: false } } });
  const memory = new BoardMemory();
  const pipelines = Object.entries(columns).map(([key, cards]) => {
    memory.setCards(key, cards);
    memory.setPageState(key, { current_page: 1, last_page: 1, total: cards.length, has_more: false, next_cursor: null });
    const sizes = pageSizes[key] ?? [cards.length];
    let start = 0;
    const pages = sizes.map((size) => {
      const page = { cards: cards.slice(start, start + size), total: cards.length };
      start += size;
      return page;
    });
    client.setQueryData(columnKey(view, COLUMN_IDS[key]), { pages, pageParams: sizes.map((_, at) => at + 1) });
    return { id: COLUMN_IDS[key], name: key, cards: { data: cards, total: cards.length } };
  });
  client.setQueryData(boardKey(view), { pipelines });
  client.setQueryData(["cardDataV2", "u-1"], { card: { id: 1, uuid: "u-1", pipeline_id: 1, card_pivots: [{ id: 101, pipeline_id: 1 }], card_pivots_filtered: [{ id: 101, pipeline_id: 1 }] } });
  const wrapper = ({ children }: { children: ReactNode }) => createElement(QueryClientProvider, { client }, children);
  const mutation = renderHook(() => useMoveCardMutation(view), { wrapper }).result;
  const remembered: RememberedMove[] = [];
  const notify = { info: vi.fn(), error: vi.fn() };
  const columnIdOf = (key: string) => COLUMN_IDS[key];
  const deps: DropDeps = {
    memory,
    view,
    columnIdOf,
    writeColumns: (lists) => writeColumnLists(client, view, columnIdOf, lists),
    move: (move) => mutation.current.mutateAsync(move),
    show: (move) => showMove(client, view, move),
    remember: (move) => remembered.push(move),
    notify,
    texts: { customSortHint: "hint", moveFailed: "Erro ao mover card" },
  };
  const snapshot = new Map(memory.allLists());
  const drop = (cardId: string, overId: string | null) => dropCard(deps, { cardId, snapshot, overId });
  const shown = (key: string) => memory.cards(key).map((item) => item.card_id);
  const queried = (key: string) => (client.getQueryData(columnKey(view, COLUMN_IDS[key])) as { pages: { cards: BoardEntry[] }[] }).pages.map((page) => page.cards.map((item) => item.card_id));
  const boardColumn = (key: string) => {
    const answer = client.getQueryData(boardKey(view)) as { pipelines: { id: number; cards: { data: BoardEntry[]; total: number } }[] };
    const column = answer.pipelines.find((candidate) => candidate.id === COLUMN_IDS[key]);
    return { ids: column?.cards.data.map((item) => item.card_id), total: column?.cards.total };
  };
  return { client, memory, deps, view, drop, shown, queried, boardColumn, notify, remembered };
}

const answered = (answer: unknown) => queue.sent.mockResolvedValue({ status: "confirmed", answer });
const sentMove = () => queue.sent.mock.calls.at(-1);

beforeEach(() => {
  answered({});
});
afterEach(() => vi.clearAllMocks());

describe("dropping a card under the custom order", () => {
  it("moves it within its column and sends its final index with the view", async () => {
    const board = setUp({ columns: { "col-1": [entry(1, 1), entry(2, 1), entry(3, 1)], "col-2": [] } });
    await board.drop("1", "drop-gap-3-col-1");
    expect(board.shown("col-1")).toEqual([2, 3, 1]);
    expect(board.queried("col-1")).toEqual([[2, 3, 1]]);
    expect(sentMove()).toEqual([
      { op: "move", cardPivotId: 101, toPipelineId: 1, toPosition: 2, view: { sort_by: "sort", order: "asc", search: "", filters: expect.objectContaining({ tags: [] }) } },
      1,
    ]);
  });

  it("moves it into another column: the pages are reshaped, totals and the card's detail follow, and the server's total is taken", async () => {
    const board = setUp({ columns: { "col-1": [entry(1, 1), entry(2, 1)], "col-2": [entry(4, 2), entry(5, 2)] }, pageSizes: { "col-2": [1, 1] } });
    answered({ card: { id: 1, title: "C1 (server)" }, to: { view_position: 1, view_total: 12 } });
    await board.drop("1", "drop-gap-1-col-2");
    expect([board.shown("col-1"), board.shown("col-2")]).toEqual([[2], [4, 1, 5]]);
    expect(board.queried("col-2")).toEqual([[4], [1, 5]]);
    expect(board.memory.pageState("col-1")?.total).toBe(1);
    expect(board.boardColumn("col-1")).toEqual({ ids: [2], total: 1 });
    expect(board.boardColumn("col-2")).toEqual({ ids: [4, 1, 5], total: 12 });
    expect(sentMove()?.[0]).toMatchObject({ toPipelineId: 2, toPosition: 1 });
    const detail = board.client.getQueryData(["cardDataV2", "u-1"]) as { card: Record<string, unknown> };
    expect(detail.card).toMatchObject({ pipeline_id: 2, card_pivots: [{ pipeline_id: 2 }], card_pivots_filtered: [{ pipeline_id: 2 }] });
    const moved = (board.client.getQueryData(columnKey(viewOf(), 2)) as { pages: { cards: BoardEntry[] }[] }).pages[1].cards[0];
    expect(moved.card.title).toBe("C1 (server)");
  });

  it("takes the card out of the loaded cards when the server places it past them in a longer column", async () => {
    const board = setUp({ columns: { "col-1": [entry(1, 1)], "col-2": [entry(4, 2), entry(5, 2)] } });
    answered({ card: { id: 1 }, to: { view_position: 20, view_total: 30 } });
    await board.drop("1", "drop-gap-0-col-2");
    expect(board.boardColumn("col-2")).toEqual({ ids: [4, 5], total: 30 });
    expect(board.queried("col-2")).toEqual([[4, 5]]);
  });

  it("puts the card, its column's place and the totals back when the move is refused", async () => {
    const board = setUp({ columns: { "col-1": [entry(1, 1), entry(2, 1)], "col-2": [entry(4, 2)] } });
    queue.sent.mockRejectedValue(Object.assign(new Error("Request failed with status code 422"), { response: { status: 422 } }));
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    await board.drop("1", "drop-gap-1-col-2");
    expect([board.shown("col-1"), board.shown("col-2")]).toEqual([[1, 2], [4]]);
    expect([board.queried("col-1"), board.queried("col-2")]).toEqual([[[1, 2]], [[4]]]);
    expect(board.boardColumn("col-1")).toEqual({ ids: [1, 2], total: 2 });
    expect([board.memory.pageState("col-1")?.total, board.memory.pageState("col-2")?.total]).toEqual([2, 1]);
    expect(board.notify.error).toHaveBeenCalledWith("Erro ao mover card");
  });

  it("keeps the move's place while it waits in the queue offline", async () => {
    const board = setUp({ columns: { "col-1": [entry(1, 1)], "col-2": [entry(4, 2)] } });
    queue.sent.mockResolvedValue({ status: "queued" });
    await board.drop("1", "drop-gap-0-col-2");
    expect([board.shown("col-2"), board.boardColumn("col-2").ids]).toEqual([[1, 4], [1, 4]]);
    expect(board.notify.error).not.toHaveBeenCalled();
  });

  it.each([
    ["no target", null],
    ["a target that is not one", "col-2"],
  ])("restores the board silently on a drop with %s", async (_case, overId) => {
    const board = setUp({ columns: { "col-1": [entry(1, 1), entry(2, 1)], "col-2": [] } });
    board.memory.setCards("col-1", [entry(2, 1), entry(1, 1)]);
    await board.drop("1", overId);
    expect(board.shown("col-1")).toEqual([1, 2]);
    expect(queue.sent).not.toHaveBeenCalled();
    expect(board.notify.info).not.toHaveBeenCalled();
  });
});

describe("dropping a card under another sort", () => {
  const newestFirst = viewOf({ sortBy: "created_at", order: "desc" });

  it("places a card moved to another column by creation time and sends position 0", async () => {
    const board = setUp({ view: newestFirst, columns: { "col-1": [entry(3, 1)], "col-2": [entry(5, 2), entry(4, 2), entry(1, 2)] } });
    await board.drop("3", "drop-gap-0-col-2");
    expect(board.shown("col-2")).toEqual([5, 4, 3, 1]);
    expect(board.boardColumn("col-2").ids).toEqual([5, 4, 3, 1]);
    expect(sentMove()?.[0]).toMatchObject({ toPipelineId: 2, toPosition: 0, view: { sort_by: "created_at", order: "desc" } });
  });

  it("restores a drop within the card's own column and shows the custom-order hint", async () => {
    const board = setUp({ view: newestFirst, columns: { "col-1": [entry(3, 1), entry(2, 1), entry(1, 1)], "col-2": [] } });
    await board.drop("3", "drop-gap-3-col-1");
    expect(board.shown("col-1")).toEqual([3, 2, 1]);
    expect(board.queried("col-1")).toEqual([[3, 2, 1]]);
    expect(board.notify.info).toHaveBeenCalledWith("hint");
    expect(queue.sent).not.toHaveBeenCalled();
  });
});

describe("a card still being created", () => {
  it("keeps its move and sends it once the card is confirmed, from its creation column", async () => {
    const temporary = { ...entry(1, 1), card_id: 1.5, card_pivot_id: 1.5, card: { id: 1.5, uuid: "temp-1", title: "new" } } as BoardEntry;
    const board = setUp({ columns: { "col-1": [temporary, entry(2, 1)], "col-2": [entry(4, 2)] } });
    await board.drop("1.5", "drop-gap-1-col-2");
    expect(board.shown("col-2")).toEqual([4, 1.5]);
    expect(board.remembered).toEqual([{ cardId: "1.5", fromColumnKey: "col-1" }]);
    expect(queue.sent).not.toHaveBeenCalled();

    const confirmed = { ...entry(7, 2), card: { ...entry(7, 2).card, title: "new" } };
    board.memory.setCards("col-2", [entry(4, 2), confirmed]);
    await sendRememberedMove(board.deps, board.remembered[0], confirmed);
    expect(sentMove()).toEqual([expect.objectContaining({ cardPivotId: 107, toPipelineId: 2, toPosition: 1 }), 7]);
    expect(board.memory.pageState("col-2")?.total).toBe(2);
  });
  describe("made in a column's inline form", () => {
    type Answer = { status: "confirmed"; answer: unknown } | { status: "queued" };

    /** The inline creation under the board's drag and drop, its create held until `answer` is called. */
    function creating() {
      const board = setUp({ columns: { "col-1": [entry(2, 1)], "col-2": [entry(4, 2), entry(5, 2)] } });
      let answer: (outcome: Answer | Error) => void = () => undefined;
      const outcome = new Promise((resolve, reject) => (answer = (settled) => (settled instanceof Error ? reject(settled) : resolve(settled))));
      // the queue shows the create's local change, and takes it back when the create fails
      queue.queueCardCreate.mockImplementation(async (_payload: unknown, local: LocalChange) => {
        await local.write();
        return outcome.catch(async (error: unknown) => {
          await local.undo();
          throw error;
        });
      });
      const wrapper = ({ children }: { children: ReactNode }) =>
        createElement(
          QueryClientProvider,
          { client: board.client },
          createElement(BoardDnd, { memory: board.memory, view: board.view, columnIdOf: (key) => COLUMN_IDS[key], onColumnDrop: () => undefined, children }),
        );
      const column = { id: 1, uuid: "c-1", name: "col-1", sort: 0 } as Pipeline;
      const create = renderHook(() => useInlineCardCreation({ memory: board.memory, columnKey: "col-1", column, environment: { id: 9 } }), { wrapper }).result;
      const temporaryId = async () => {
        act(() => create.current("Nova", true));
        await waitFor(() => expect(board.memory.cards("col-1")).toHaveLength(2));
        return String(board.memory.cards("col-1")[0].card_id);
      };
      // The drop as the board makes it, remembered in the drag state.
      const drop = (cardId: string, overId: string) => dropCard({ ...board.deps, remember: (move) => dragState.remember(move) }, { cardId, snapshot: new Map(board.memory.allLists()), overId });
      return { ...board, answer, temporaryId, drop };
    }

    const totals = (board: { memory: BoardMemory }) => ["col-1", "col-2"].map((key) => board.memory.pageState(key)?.total);

    it("moves a card dropped twice to its last place, from its creation column, once its create is confirmed", async () => {
      const board = creating();
      const temporary = await board.temporaryId();
      await board.drop(temporary, "drop-gap-0-col-2");
      await board.drop(temporary, "drop-gap-3-col-2");
      expect(board.shown("col-2")).toEqual([4, 5, Number(temporary)]);
      expect([board.boardColumn("col-1"), board.boardColumn("col-2")]).toEqual([
        { ids: [2], total: 1 },
        { ids: [4, 5, Number(temporary)], total: 3 },
      ]);
      expect(totals(board)).toEqual([1, 3]);
      expect(queue.sent).not.toHaveBeenCalled();

      board.answer({ status: "confirmed", answer: { card: { id: 77, uuid: "u-77", card_pivots: [{ id: 177 }] } } });
      await waitFor(() => expect(queue.sent).toHaveBeenCalledTimes(1));
      expect(sentMove()).toEqual([expect.objectContaining({ op: "move", cardPivotId: 177, toPipelineId: 2, toPosition: 2 }), 77]);
      expect([board.shown("col-1"), board.shown("col-2")]).toEqual([[2], [4, 5, 77]]);
      expect([board.queried("col-1"), board.queried("col-2"), board.boardColumn("col-2").ids]).toEqual([[[2]], [[4, 5, 77]], [4, 5, 77]]);
      expect(totals(board)).toEqual([1, 3]);
      expect(dragState.take(temporary)).toBeUndefined();
    });

    it.each([
      ["refused", new Error("Request failed with status code 403"), toasts.error, [[2], [4, 5]], [1, 2]],
      ["only queued", { status: "queued" } as Answer, toasts.success, [[2], [4, 0, 5]], [1, 3]],
    ])("sends no move when the create is %s, and forgets the drop", async (_case, outcome, told, shown, counted) => {
      vi.spyOn(console, "error").mockImplementation(() => undefined);
      const board = creating();
      const temporary = await board.temporaryId();
      await board.drop(temporary, "drop-gap-1-col-2");
      board.answer(outcome);
      await waitFor(() => expect(told).toHaveBeenCalled());
      expect(dragState.take(temporary)).toBeUndefined();
      const temporaryAsZero = (ids: unknown[]) => ids.map((id) => (Number.isInteger(id) ? id : 0));
      await waitFor(() => expect([board.shown("col-1"), temporaryAsZero(board.shown("col-2"))]).toEqual(shown));
      expect([board.queried("col-1")[0], temporaryAsZero(board.queried("col-2")[0])]).toEqual(shown);
      expect([board.boardColumn("col-1").ids, temporaryAsZero(board.boardColumn("col-2").ids ?? [])]).toEqual(shown);
      expect(totals(board)).toEqual(counted);
      expect(queue.sent).not.toHaveBeenCalled();
    });
  });
});
