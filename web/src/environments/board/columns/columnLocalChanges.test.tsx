import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, renderHook, waitFor } from "@testing-library/react";
import { HttpResponse } from "msw";
import type { ReactNode } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { queryKeys } from "../../../core/query/queryKeys";
import { KitFrame } from "../../../kit/testing/renderKit";
import { listOpenActions } from "../../../offline/actionEntities";
import { clearOfflineStore } from "../../../offline/clearOfflineStore";
import { offlineDb } from "../../../offline/offlineDb";
import { fromServerRow } from "../../../offline/rowStamps";
import { answerApi } from "../../../test/apiAnswers";
import type { Pipeline } from "../../records/boardRecords";
import { COLUMN_TEXTS, useColumnOperations, type ColumnOperations } from "./useColumnOperations";

const toasts = vi.hoisted(() => ({ success: vi.fn(), error: vi.fn(), info: vi.fn() }));
vi.mock("../../../kit/toast", () => ({ toast: toasts }));

const ENVIRONMENT = 9;
const BOARD_KEY = queryKeys.environmentBoard(ENVIRONMENT, 1, 8, "", "asc", "sort", {}, null, null);
const FILTERED_KEY = queryKeys.environmentBoard(ENVIRONMENT, 1, 8, "proposta", "asc", "sort", {}, null, null);
const PAGED_KEY = queryKeys.pipelinesCards(ENVIRONMENT);
const column = (id: number, sort: number, fields: Partial<Pipeline> = {}): Pipeline => ({
  id,
  uuid: `column-${id}`,
  name: `Coluna ${id}`,
  sort,
  color: "#111111",
  photo: null,
  hide: 0,
  environment_id: ENVIRONMENT,
  ...fields,
});
const COLUMNS = [column(4, 0, { name: "Entrada" }), column(5, 1), column(6, 2)];
const BOARD = { pipelines: COLUMNS.map((entry) => ({ ...entry, cards: { data: [], total: 0 } })) };
const PAGED = { pages: [{ pipelines: COLUMNS }], pageParams: [1] };
const COLUMN = COLUMNS[0] as Pipeline;

const SOMETHING_WRONG = "Algo deu errado. Tente novamente mais tarde.";
const LEADS = "Esta pipeline possui leads vinculados. Mova ou desvincule esses leads antes de excluir.";

async function setUp() {
  await offlineDb.pipelines.bulkPut(COLUMNS.map((entry) => fromServerRow(entry)));
  const client = new QueryClient({ defaultOptions: { queries: { retry: false, gcTime: Infinity } } });
  for (const [key, data] of [[BOARD_KEY, BOARD], [FILTERED_KEY, BOARD], [PAGED_KEY, PAGED]] as const) client.setQueryData(key, data);
  const scope = {
    environmentId: ENVIRONMENT,
    enterpriseId: 3,
    columnQueryKey: (id: number) => queryKeys.pipelineCardsByColumn(ENVIRONMENT, String(id)),
    keepClientKey: () => undefined,
    scrollToEnd: () => undefined,
  };
  const wrapper = ({ children }: { children: ReactNode }) => (
    <KitFrame>
      <QueryClientProvider client={client}>{children}</QueryClientProvider>
    </KitFrame>
  );
  return { client, operations: renderHook(() => useColumnOperations(scope), { wrapper }).result };
}

/** The environment's stored columns by `sort`, each with the fields the operations change. */
async function storedColumns() {
  const rows = await offlineDb.pipelines.toArray();
  return rows
    .sort((a, b) => Number(a.sort) - Number(b.sort))
    .map(({ id, uuid, name, color, photo, hide, sort, serverId, dirty, deleted }) => ({ id, uuid, name, color, photo, hide, sort, serverId, dirty, deleted }));
}

/** A route whose refusal waits for `release`. */
function heldRefusal(status: number) {
  let release: () => void = () => undefined;
  const released = new Promise<void>((resolve) => (release = resolve));
  const answer = async () => {
    await released;
    return HttpResponse.json({ message: "Recusado." }, { status });
  };
  return { answer, release };
}

const asStored = (entry: Pipeline, fields: Record<string, unknown> = {}) => ({ id: entry.id, name: entry.name, color: entry.color, sort: entry.sort, dirty: 0, deleted: 0, ...fields });
const [, FIVE, SIX] = COLUMNS as [Pipeline, Pipeline, Pipeline];

beforeEach(async () => {
  await clearOfflineStore();
});
afterEach(() => vi.clearAllMocks());

describe("a refused column operation", () => {
  it.each([
    ["a rename", "PUT /pipeline/4", (ops: ColumnOperations) => ops.saveName(COLUMN, "Fechados"), [asStored(COLUMN, { name: "Fechados", dirty: 1 }), asStored(FIVE), asStored(SIX)], SOMETHING_WRONG],
    ["a colour", "PUT /pipeline/4", (ops: ColumnOperations) => ops.setLook(COLUMN, { color: "#ff0000", photo: null }), [asStored(COLUMN, { color: "#ff0000", dirty: 1 }), asStored(FIVE), asStored(SIX)], SOMETHING_WRONG],
    ["hiding", "PUT /pipeline/hide/4", (ops: ColumnOperations) => ops.hide(COLUMN), [asStored(COLUMN, { hide: 1, dirty: 1 }), asStored(FIVE), asStored(SIX)], SOMETHING_WRONG],
    ["a delete", "DELETE /pipeline/4", (ops: ColumnOperations) => ops.remove(COLUMN), [asStored(COLUMN, { deleted: 1, dirty: 1 }), asStored(FIVE), asStored(SIX)], LEADS],
    ["a re-order", "POST /pipeline/order/4", (ops: ColumnOperations) => ops.reorder(COLUMN, 2), [asStored(FIVE, { sort: 0 }), asStored(SIX, { sort: 1 }), asStored(COLUMN, { sort: 2, dirty: 1 })], COLUMN_TEXTS.reorderFailed],
    [
      "a create",
      "POST /pipeline",
      (ops: ColumnOperations) => Promise.resolve(ops.create({ name: "Nova", color: "#16a34a", photo: null })),
      [asStored(COLUMN), asStored(FIVE), asStored(SIX), { uuid: expect.any(String), name: "Nova", serverId: null, dirty: 1 }],
      COLUMN_TEXTS.createFailed,
    ],
  ])("stores and shows %s at once, then puts the stored columns and the board back, leaving an answer rewritten meanwhile", async (_case, route, run, pending, text) => {
    const refusal = heldRefusal(422);
    answerApi({ [route]: refusal.answer });
    const { client, operations } = await setUp();
    const before = await storedColumns();
    let done: Promise<unknown> = Promise.resolve();
    act(() => void (done = run(operations.current)));
    await waitFor(async () => expect(await storedColumns()).toMatchObject(pending));
    expect(client.getQueryData(BOARD_KEY)).not.toEqual(BOARD);
    // the column as stored before the op is the action's previous state; a create has none
    expect((await listOpenActions())[0]?.previousState).toEqual(route === "POST /pipeline" ? null : COLUMN);
    const arrived = { pipelines: [{ ...BOARD.pipelines[0], name: "Entrada ao vivo" }] };
    act(() => void client.setQueryData(FILTERED_KEY, arrived));
    refusal.release();
    await act(() => done);
    await waitFor(() => expect(toasts.error).toHaveBeenCalledWith(text));
    await waitFor(async () => expect(await listOpenActions()).toEqual([]));
    expect(await storedColumns()).toEqual(before);
    expect(client.getQueryData(BOARD_KEY)).toEqual(BOARD);
    expect(client.getQueryData(PAGED_KEY)).toEqual(PAGED);
    expect(client.getQueryData(FILTERED_KEY)).toEqual(arrived);
  });
});

describe("a column created offline and deleted before its create left", () => {
  it("leaves neither a stored column nor a board column behind, and says nothing", async () => {
    const offline = vi.spyOn(navigator, "onLine", "get").mockReturnValue(false);
    answerApi({ "POST /pipeline": () => HttpResponse.error() });
    const { client, operations } = await setUp();
    const before = await storedColumns();
    act(() => void operations.current.create({ name: "Nova", color: "#16a34a", photo: null }));
    await waitFor(() => expect((client.getQueryData(BOARD_KEY) as typeof BOARD).pipelines).toHaveLength(4));
    const created = (client.getQueryData(BOARD_KEY) as { pipelines: Pipeline[] }).pipelines[3] as Pipeline;
    expect(await storedColumns()).toMatchObject([...before, { uuid: created.uuid, name: "Nova", serverId: null }]);
    await waitFor(async () => expect(await listOpenActions()).toMatchObject([{ type: "create", status: "pending", waitedForNetwork: true }]));
    await act(() => operations.current.remove(created));
    await waitFor(async () => expect(await listOpenActions()).toEqual([]));
    expect(await storedColumns()).toEqual(before);
    expect(client.getQueryData(BOARD_KEY)).toEqual(BOARD);
    expect(toasts.error).not.toHaveBeenCalled();
    offline.mockRestore();
  });
});
