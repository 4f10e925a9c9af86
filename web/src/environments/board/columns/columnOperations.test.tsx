import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, fireEvent, renderHook, screen } from "@testing-library/react";
import { AxiosError } from "axios";
import type { ReactNode } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { KitFrame, renderKit } from "../../../kit/testing/renderKit";
import type { LocalChange } from "../../../offline/queuedWrite";
import { COLUMN_TRASHED, COLUMN_WITHDRAWN } from "../../columns/columnOps";
import { columnKeyOf } from "../boardMerge";
import type { Pipeline } from "../../records/boardRecords";
import { ColumnControlsContext, ColumnName } from "./ColumnHeaderControls";
import { reorderIndex } from "./columnCaches";
import { COLUMN_TEXTS, useColumnOperations, type ColumnOperations } from "./useColumnOperations";

const queue = vi.hoisted(() => ({
  createPipelineViaQueue: vi.fn(),
  deleteColumnViaQueue: vi.fn(),
  hideColumnViaQueue: vi.fn(),
  reorderColumnViaQueue: vi.fn(),
  updateColumnViaQueue: vi.fn(),
}));
vi.mock("../../columns/columnOps", async (actual) => ({ ...(await actual<object>()), ...queue }));
const toasts = vi.hoisted(() => ({ success: vi.fn(), error: vi.fn(), info: vi.fn() }));
vi.mock("../../../kit/toast", () => ({ toast: toasts }));

const BOARD_KEY = ["environment-board", 9, 1, 8, "", "asc", "sort", {}, null, null];
const column = (id: number, sort: number, fields: Partial<Pipeline> = {}): Pipeline => ({ id, uuid: `c-${id}`, name: `Coluna ${id}`, sort, hide: 0, cards: { data: [], total: 0 }, ...fields });

function setUp(columns: Pipeline[]) {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false, gcTime: Infinity } } });
  client.setQueryData(BOARD_KEY, { pipelines: columns });
  const clientKeys = new Map<string, string>();
  const scope = {
    environmentId: 9,
    enterpriseId: 3,
    columnQueryKey: (id: number) => ["pipeline-cards-by-column", 9, id],
    keepClientKey: (id: number, key: string) => void clientKeys.set(String(id), key),
    scrollToEnd: vi.fn(),
  };
  const wrapper = ({ children }: { children: ReactNode }) => (
    <KitFrame>
      <QueryClientProvider client={client}>{children}</QueryClientProvider>
    </KitFrame>
  );
  const operations = renderHook(() => useColumnOperations(scope), { wrapper }).result;
  const board = () => (client.getQueryData(BOARD_KEY) as { pipelines: Pipeline[] }).pipelines;
  return { client, clientKeys, operations, board };
}

const flush = () => act(async () => void (await new Promise((resolve) => setTimeout(resolve, 0))));

/** An enqueuer as the queue runs it: its local change (the last argument) written, and taken back when `answer` fails. */
const asQueue =
  (answer: () => Promise<unknown>) =>
  async (...args: unknown[]) => {
    const local = args.at(-1) as LocalChange | undefined;
    await local?.write();
    try {
      return await answer();
    } catch (error) {
      await local?.undo();
      throw error;
    }
  };
const LOCAL_CHANGE = expect.objectContaining({ write: expect.any(Function), undo: expect.any(Function) });

beforeEach(() => {
  for (const enqueue of Object.values(queue)) enqueue.mockImplementation(asQueue(async () => ({ status: "confirmed", answer: {} })));
});
afterEach(() => vi.clearAllMocks());

describe("the full-list position of a dropped column", () => {
  it.each([
    ["no hidden column", ["1", "2", "3"], ["1", "2", "3"], "1", "3", 2],
    ["a hidden column between the visible ones", ["1", "h", "2", "3"], ["1", "2", "3"], "3", "2", 2],
    ["a hidden column moved past", ["1", "h", "2", "3"], ["1", "2", "3"], "1", "3", 3],
    ["a hidden first column", ["h", "1", "2"], ["1", "2"], "2", "1", 1],
    ["a drop on itself", ["1", "2"], ["1", "2"], "1", "1", null],
  ])("with %s", (_case, full, visible, moved, over, expected) => {
    expect(reorderIndex(full, visible, moved, over)).toBe(expected);
  });
});

describe("column operations", () => {
  it("re-orders with the position counted over the hidden column, and puts the order back when refused", async () => {
    const { operations, board } = setUp([column(1, 0), column(5, 1, { hide: 1 }), column(2, 2), column(3, 3)]);
    await act(() => operations.current.reorder(column(3, 3), 1));
    expect(queue.reorderColumnViaQueue).toHaveBeenCalledWith(3, 1, 3, 9, LOCAL_CHANGE);
    expect(board().map((entry) => [entry.id, entry.sort])).toEqual([[1, 0], [3, 1], [5, 2], [2, 3]]);
    expect(toasts.success).toHaveBeenCalledWith(COLUMN_TEXTS.reordered);

    queue.reorderColumnViaQueue.mockImplementation(asQueue(() => Promise.reject(new Error("500"))));
    await act(() => operations.current.reorder(column(1, 0), 3));
    expect(board().map((entry) => entry.id)).toEqual([1, 3, 5, 2]);
    expect(toasts.error).toHaveBeenCalledWith(COLUMN_TEXTS.reorderFailed);
  });

  it("creates a column that keeps its column key once the server confirms it", async () => {
    const { client, clientKeys, operations, board } = setUp([column(1, 0)]);
    queue.createPipelineViaQueue.mockImplementation(asQueue(async () => ({ status: "confirmed", answer: { pipeline: { id: 77, sort: 1, name: "Nova" } } })));
    expect(operations.current.create({ name: "Nova", color: "#16a34a", photo: null })).toBe(true);
    await flush();
    const created = board()[1];
    expect(created).toMatchObject({ id: 77, name: "Nova", is_optimistic: false, sort: 1 });
    const key = columnKeyOf(created, clientKeys);
    expect(key).toBe(`col-${String(created.client_key)}`);
    expect(columnKeyOf({ id: 77 }, clientKeys)).toBe(key);
    expect(client.getQueryData(["pipeline-cards-by-column", 9, 77])).toMatchObject({ pages: [{ cards: [] }] });
    expect(queue.createPipelineViaQueue).toHaveBeenCalledWith(expect.objectContaining({ name: "Nova", enterpriseId: 3, environmentId: 9, color: "#16a34a", hide: 0, photo: null }), LOCAL_CHANGE);
  });

  it.each([
    ["no name", { name: " ", color: "#16a34a", photo: null }, "Digite o nome da coluna!"],
    ["neither colour nor emoji", { name: "Nova", color: null, photo: null }, COLUMN_TEXTS.pickColourOrEmoji],
  ])("creates nothing with %s", (_case, form, text) => {
    const { operations, board } = setUp([column(1, 0)]);
    expect(operations.current.create(form)).toBe(false);
    expect(toasts.error).toHaveBeenCalledWith(text);
    expect(board()).toHaveLength(1);
    expect(queue.createPipelineViaQueue).not.toHaveBeenCalled();
  });

  it("takes the column back with the trash text when its uuid is in the trash", async () => {
    const { operations, board } = setUp([column(1, 0)]);
    queue.createPipelineViaQueue.mockImplementation(asQueue(() => Promise.reject(new Error(COLUMN_TRASHED))));
    operations.current.create({ name: "Nova", color: null, photo: "🚀" });
    await flush();
    expect(board()).toHaveLength(1);
    expect(toasts.error).toHaveBeenCalledWith("A coluna já existe e está na lixeira. Não é possível recriá-la com o mesmo identificador.");
  });

  it("deletes a column whose create has not left by its uuid, and the withdrawn create neither comes back nor complains", async () => {
    const { operations, board } = setUp([column(1, 0)]);
    let withdraw: (error: Error) => void = () => undefined;
    queue.createPipelineViaQueue.mockImplementation(asQueue(() => new Promise((_resolve, reject) => (withdraw = reject))));
    queue.deleteColumnViaQueue.mockImplementation(async () => {
      withdraw(new Error(COLUMN_WITHDRAWN));
      return undefined;
    });
    operations.current.create({ name: "Offline", color: "#16a34a", photo: null });
    await flush();
    const pending = board()[1];
    await act(() => operations.current.remove(pending));
    await flush();
    expect(queue.deleteColumnViaQueue).toHaveBeenCalledWith(pending.uuid, LOCAL_CHANGE);
    expect(board().map((entry) => entry.id)).toEqual([1]);
    expect(toasts.error).not.toHaveBeenCalled();
  });

  it("shows the leads text and brings the column back when the delete is refused with 422", async () => {
    const { operations, board } = setUp([column(1, 0), column(2, 1)]);
    queue.deleteColumnViaQueue.mockImplementation(
      asQueue(() => Promise.reject(new AxiosError("Request failed with status code 422", "ERR_BAD_REQUEST", undefined, undefined, { status: 422 } as never))),
    );
    await act(() => operations.current.remove(column(2, 1)));
    expect(queue.deleteColumnViaQueue).toHaveBeenCalledWith(2, LOCAL_CHANGE);
    expect(board().map((entry) => entry.id)).toEqual([1, 2]);
    expect(toasts.error).toHaveBeenCalledWith("Esta pipeline possui leads vinculados. Mova ou desvincule esses leads antes de excluir.");
  });
});

describe("renaming a column", () => {
  function renderName(saveName: ColumnOperations["saveName"]) {
    const controls = { canManage: true, operations: { saveName } as unknown as ColumnOperations };
    renderKit(
      <ColumnControlsContext.Provider value={controls}>
        <ColumnName column={column(4, 0, { name: "Entrada" })} shown="Entrada" onEditing={() => undefined} />
      </ColumnControlsContext.Provider>,
    );
    fireEvent.click(screen.getByRole("button", { name: "Renomear Entrada" }));
    return screen.getByRole("textbox", { name: "Nome da coluna" });
  }

  it("saves 200 ms after the last change", () => {
    vi.useFakeTimers();
    const saveName = vi.fn();
    const field = renderName(saveName);
    fireEvent.change(field, { target: { value: "Entr" } });
    act(() => vi.advanceTimersByTime(150));
    fireEvent.change(field, { target: { value: "Entregues" } });
    act(() => vi.advanceTimersByTime(199));
    expect(saveName).not.toHaveBeenCalled();
    act(() => vi.advanceTimersByTime(1));
    expect(saveName).toHaveBeenCalledExactlyOnceWith(expect.objectContaining({ id: 4 }), "Entregues");
    vi.useRealTimers();
  });

  it("sends nothing for a blank name, and closing the blank field shows the saved name again", () => {
    vi.useFakeTimers();
    const saveName = vi.fn();
    const field = renderName(saveName);
    fireEvent.change(field, { target: { value: "Entregues" } });
    fireEvent.change(field, { target: { value: "  " } });
    act(() => vi.advanceTimersByTime(500));
    fireEvent.blur(field);
    expect(saveName).not.toHaveBeenCalled();
    expect(screen.getByRole("heading", { name: "Entrada" })).toBeTruthy();
    vi.useRealTimers();
  });
});
