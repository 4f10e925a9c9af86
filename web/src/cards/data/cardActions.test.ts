import { QueryClient } from "@tanstack/react-query";
import { delay, http, HttpResponse } from "msw";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { settings } from "../../core/settings";
import { queryClient } from "../../core/query/queryClient";
import { queryKeys } from "../../core/query/queryKeys";
import { answerApi, type ApiCall } from "../../test/apiAnswers";
import { server } from "../../test/server";
import { bulkViaQueue, cardFieldViaQueue, CARD_WITHDRAWN, createCardViaQueue, enqueueCardCreate, enqueueCardDelete, updateCardViaQueue } from "./cardActions";
import { CARD_TRASHED, COLUMN_NOT_CREATED } from "../create/createSends";
import { clearOfflineStore } from "../../offline/clearOfflineStore";
import { createPipelineViaQueue } from "../../environments/columns/columnOps";
import { offlineDb } from "../../offline/offlineDb";
import { listAllActions, TemporaryIdError } from "../../offline/queue/actionStore";
import { onQueueEvent } from "../../offline/queue/queueEvents";
import { runQueue } from "../../offline/queue/runQueue";
import type { PendingAction, QueueEvent } from "../../offline/queue/types";
import { fromServerRow } from "../../offline/rowStamps";
import { bridgeQueueToCache, refetchesCardFamilies } from "./useQueueCacheSync";

const CARD_UUID = "2b6f1c1e-8d3a-4c5e-9f10-1a2b3c4d5e6f";
const COLUMN_UUID = "5e9c4f4b-1a6d-4f8b-8c43-4d5e6f708192";
const SERVER_CARD = { id: 70, uuid: CARD_UUID, title: "Novo" };
const LINK = { id: 801, card_id: 70, environment_id: 9, pipeline_id: 91, default_environment: 9, sort_card: -1 };

const conflict = (body: Record<string, unknown>) => () => HttpResponse.json(body, { status: 409 });
const stored = async (id: string) => (await listAllActions()).find((action) => action.id === id);
const requestsTo = (calls: ApiCall[], path: string) => calls.filter((call) => call.path === path).map((call) => call.method);

beforeEach(async () => {
  await clearOfflineStore();
  queryClient.clear();
});

afterEach(async () => {
  await runQueue();
  vi.useRealTimers();
});

describe("create conflicts", () => {
  it.each([
    ["a repeat with the card", conflict({ data: { card: SERVER_CARD } }), "done", { card: SERVER_CARD, needsRefetch: true }, undefined],
    ["a repeat with the trashed card", conflict({ data: { card: { ...SERVER_CARD, deleted_at: "2025-01-01" } } }), "failed", undefined, CARD_TRASHED],
    ["a conflict without the card", conflict({ message: "" }), "failed", undefined, "Alguém alterou o card ao mesmo tempo."],
  ])("card create: %s ends %s", async (_case, answer, status, result, failure) => {
    answerApi({ "POST /card": answer });
    const outcome = createCardViaQueue({ uuid: CARD_UUID, title: "Novo", pipelineId: 91, environmentId: 9 });
    if (failure === undefined) await expect(outcome).resolves.toEqual({ status: "confirmed", answer: result });
    else await expect(outcome).rejects.toThrow();
    const [action] = await listAllActions();
    expect(action?.status).toBe(status);
    if (failure !== undefined) expect(action?.error).toBe(failure === CARD_TRASHED ? "Não foi possível concluir a ação." : failure);
    // a confirmed create teaches the local card its server id
    expect((await offlineDb.cards.where("uuid").equals(CARD_UUID).first())?.serverId ?? null).toBe(status === "done" ? 70 : null);
  });

  it.each([
    ["answered", () => HttpResponse.json({ card: { ...SERVER_CARD, card_pivots: [LINK] } })],
    ["repeated", conflict({ data: { card: { ...SERVER_CARD, card_pivots: [LINK] } } })],
  ])("card create %s: the card's link is stored with the server's place before the create settles", async (_case, answer) => {
    answerApi({ "POST /card": answer });
    await createCardViaQueue({ uuid: CARD_UUID, title: "Novo", pipelineId: 91, environmentId: 9, top: true });
    expect(await offlineDb.cardPivots.where("card_id").equals(70).toArray()).toMatchObject([{ serverId: 801, pipeline_id: 91, environment_id: 9, sort_card: -1 }]);
  });

  it.each([
    ["a repeat with the column", conflict({ pipeline: { id: 95, uuid: COLUMN_UUID, name: "C", environment_id: 9, sort: "3" } }), "done", 95],
    ["a repeat with the trashed column", conflict({ pipeline: { id: 95, uuid: COLUMN_UUID, deleted_at: "2025-01-01" } }), "failed", null],
    ["a conflict without the column", conflict({}), "failed", null],
  ])("column create: %s ends %s", async (_case, answer, status, serverId) => {
    answerApi({ "POST /pipeline": answer });
    await createPipelineViaQueue({ uuid: COLUMN_UUID, name: "C", environmentId: 9 }).catch(() => undefined);
    expect((await listAllActions())[0]?.status).toBe(status);
    const column = await offlineDb.pipelines.filter((row) => row.uuid === COLUMN_UUID).first();
    // a failed create leaves no provisional column behind
    expect(column?.serverId ?? null).toBe(serverId);
    if (serverId !== null) expect(column).toMatchObject({ is_optimistic: false, sort: 3, dirty: 0 });
  });

  it("postpones a card whose column is not on the server while the column's create is open, and fails it once that create is gone", async () => {
    const calls = answerApi({ "POST /card": () => HttpResponse.json({ message: "Not found" }, { status: 404 }), "POST /pipeline": () => HttpResponse.error() });
    vi.spyOn(navigator, "onLine", "get").mockReturnValue(false);
    await createPipelineViaQueue({ uuid: COLUMN_UUID, name: "C", environmentId: 9 });
    const columnCreate = (await listAllActions())[0] as PendingAction;
    // queued without the dependency, as a page that reloaded before the column was known would
    const { sendCardAction } = await import("./cardOps");
    const action = { ...columnCreate, id: "x", entity: "cards", payload: { op: "create", uuid: CARD_UUID, title: "N", pipelineId: COLUMN_UUID } };
    await expect(sendCardAction(action)).rejects.toMatchObject({ message: COLUMN_NOT_CREATED, response: { status: 503 } });
    await offlineDb.pendingActions.update(columnCreate.id, { status: "failed" });
    await expect(sendCardAction(action)).rejects.toMatchObject({ response: { status: 404 } });
    expect(requestsTo(calls, "/card")).toEqual(["POST", "POST"]);
  });
});

describe("withdrawing a create that never left", () => {
  it("sends nothing and rejects every waiter of the create's chain with the reason", async () => {
    let releaseColumn: () => void = () => undefined;
    const calls = answerApi({
      "POST /pipeline": async () => {
        await new Promise<void>((resolve) => (releaseColumn = resolve));
        return HttpResponse.json({ pipeline: { id: 95, uuid: COLUMN_UUID } });
      },
    });
    void createPipelineViaQueue({ uuid: COLUMN_UUID, name: "C", environmentId: 9 });
    await vi.waitFor(() => expect(requestsTo(calls, "/pipeline")).toEqual(["POST"]), { timeout: 8_000 });
    const create = createCardViaQueue({ uuid: CARD_UUID, title: "N", pipelineId: COLUMN_UUID, environmentId: 9 });
    const title = updateCardViaQueue({ op: "update", cardId: CARD_UUID, title: "M" });
    const comment = cardFieldViaQueue({ op: "comment-create", cardId: CARD_UUID, uuid: "c-1", message: "oi" });
    const endings = [create, title, comment].map((waiter) => waiter.then(() => "resolved", (error: Error) => error.message));
    await vi.waitFor(async () => expect(await listAllActions()).toHaveLength(4), { timeout: 8_000 });

    await expect(enqueueCardDelete({ cardId: CARD_UUID, destroy: false })).resolves.toBeUndefined();
    expect(await Promise.all(endings)).toEqual([CARD_WITHDRAWN, CARD_WITHDRAWN, CARD_WITHDRAWN]);
    releaseColumn();
    await runQueue();
    const statuses = (await listAllActions()).map((action) => `${action.entity} ${action.payload.op} ${action.status}`);
    expect(statuses).toEqual(["pipelines create done", "cards create canceled", "cards update canceled", "cards comment-create canceled"]);
    expect(calls.map((call) => `${call.method} ${call.path}`)).toEqual(["POST /pipeline"]);
  });

  it("withdraws a create whose action is still being stored when the delete comes", async () => {
    let releaseColumn: () => void = () => undefined;
    const calls = answerApi({
      "POST /pipeline": async () => {
        await new Promise<void>((resolve) => (releaseColumn = resolve));
        return HttpResponse.json({ pipeline: { id: 95, uuid: COLUMN_UUID } });
      },
    });
    void createPipelineViaQueue({ uuid: COLUMN_UUID, name: "C", environmentId: 9 });
    await vi.waitFor(() => expect(requestsTo(calls, "/pipeline")).toEqual(["POST"]), { timeout: 8_000 });
    const create = createCardViaQueue({ uuid: CARD_UUID, title: "N", pipelineId: COLUMN_UUID, environmentId: 9 });
    const ending = create.then(() => "resolved", (error: Error) => error.message);

    await expect(enqueueCardDelete({ cardId: CARD_UUID, destroy: false })).resolves.toBeUndefined();
    expect(await ending).toBe(CARD_WITHDRAWN);
    const statuses = (await listAllActions()).map((action) => `${action.entity} ${action.payload.op} ${action.status}`);
    expect(statuses).toEqual(["pipelines create sending", "cards create canceled"]);
    releaseColumn();
  });

  it("leaves a create that a run has just taken, before its status is written, to the run: the delete waits for it", async () => {
    const calls = answerApi({ "POST /card": () => HttpResponse.json({ card: SERVER_CARD }), "DELETE /card/70": () => HttpResponse.json({}) });
    // storing the create starts a run, which takes it while the delete looks for it
    const create = await enqueueCardCreate({ uuid: CARD_UUID, title: "N", pipelineId: 91, environmentId: 9 });
    const removal = await enqueueCardDelete({ cardId: CARD_UUID, destroy: false });
    expect(removal?.dependsOn).toBe(create.id);
    await vi.waitFor(async () => expect((await stored(removal?.id ?? ""))?.status).toBe("done"), { timeout: 8_000 });
    expect((await stored(create.id))?.status).toBe("done");
    expect(calls.map((call) => `${call.method} ${call.path}`)).toEqual(["POST /card", "DELETE /card/70"]);
  });

  it("makes the delete of a create already on its way wait for it", async () => {
    let releaseCard: () => void = () => undefined;
    const calls = answerApi({
      "POST /card": async () => {
        await new Promise<void>((resolve) => (releaseCard = resolve));
        return HttpResponse.json({ card: SERVER_CARD });
      },
      "DELETE /card/70": () => HttpResponse.json({}),
    });
    void createCardViaQueue({ uuid: CARD_UUID, title: "N", pipelineId: 91, environmentId: 9 });
    await vi.waitFor(() => expect(requestsTo(calls, "/card")).toEqual(["POST"]), { timeout: 8_000 });
    const removal = await enqueueCardDelete({ cardId: CARD_UUID, destroy: false });
    expect(removal?.dependsOn).toBe((await listAllActions())[0]?.id);
    releaseCard();
    await vi.waitFor(async () => expect((await stored(removal?.id ?? ""))?.status).toBe("done"), { timeout: 8_000 });
    expect(calls.map((call) => `${call.method} ${call.path}`)).toEqual(["POST /card", "DELETE /card/70"]);
  });
});

describe("cache rollback", () => {
  const columnKey = queryKeys.pipelineCardsByColumn(9, 91);
  const item = (id: number, uuid: string, title: string) => ({ card_id: id, card: { id, uuid, title } });
  const OTHER = "9f0a1b2c-3d4e-4f5a-8b6c-7d8e9f0a1b2c";

  function seedCache() {
    queryClient.setQueryData(columnKey, {
      pages: [
        { cards: [item(70, CARD_UUID, "Novo"), item(71, OTHER, "Outro")], total: 2 },
        { cards: [], total: 2 },
      ],
      pageParams: [1, 2],
    });
    queryClient.setQueryData(queryKeys.cardDataV2(CARD_UUID), { card: { id: 70, uuid: CARD_UUID, title: "Novo" } });
  }

  it("puts a failed title update's previous title back in the column pages and the detail", async () => {
    seedCache();
    answerApi({ "PATCH /card/70": () => HttpResponse.json({ message: "" }, { status: 403 }) });
    const previous = { id: 70, uuid: CARD_UUID, title: "Antigo" };
    await expect(updateCardViaQueue({ op: "update", cardId: 70, title: "Novo" }, previous)).rejects.toThrow();
    const pages = queryClient.getQueryData<{ pages: { cards: { card: { title: string } }[] }[] }>(columnKey)?.pages;
    expect(pages?.[0]?.cards.map((held) => held.card.title)).toEqual(["Antigo", "Outro"]);
    expect(queryClient.getQueryData(queryKeys.cardDataV2(CARD_UUID))).toEqual({ card: previous });
    expect((await listAllActions())[0]?.error).toBe("Você não tem permissão para fazer isso.");
  });

  it("puts a failed update's fields back on the boards too, also with no undo kept from the page that queued it", async () => {
    seedCache();
    const boardKey = queryKeys.environmentBoard(9, "board");
    const onBoard = { id: 70, uuid: CARD_UUID, title: "Novo", due_start: "2026-05-02", due_end: "2026-05-02" };
    queryClient.setQueryData(boardKey, { pipelines: [{ id: 91, cards: { data: [{ card_id: 70, card: onBoard }], total: 1 } }] });
    answerApi({ "PATCH /card/70": () => HttpResponse.json({ message: "" }, { status: 403 }) });
    const previous = { id: 70, uuid: CARD_UUID, title: "Antigo", due_start: "2026-05-01" };
    await expect(updateCardViaQueue({ op: "update", cardId: 70, title: "Novo", dueDate: "2026-05-02" }, previous)).rejects.toThrow();
    expect(queryClient.getQueryData(boardKey)).toEqual({
      pipelines: [{ id: 91, cards: { data: [{ card_id: 70, card: { ...onBoard, title: "Antigo", due_start: "2026-05-01", due_end: null } }], total: 1 } }],
    });
  });

  it("takes a failed create's card out of the pages, lowers their totals and drops its detail", async () => {
    seedCache();
    answerApi({ "POST /card": () => HttpResponse.json({ message: "Alguns dados" }, { status: 422 }) });
    await expect(createCardViaQueue({ uuid: CARD_UUID, title: "Novo", pipelineId: 91, environmentId: 9 })).rejects.toThrow();
    expect(queryClient.getQueryData(columnKey)).toEqual({
      pages: [
        { cards: [item(71, OTHER, "Outro")], total: 1 },
        { cards: [], total: 1 },
      ],
      pageParams: [1, 2],
    });
    expect(queryClient.getQueryState(queryKeys.cardDataV2(CARD_UUID))).toBeUndefined();
  });
});

describe("the queue's events in the query cache", () => {
  const action = (op: string, entity = "cards") =>
    ({ id: "a", entity, entityId: "7", type: "update", payload: { op }, previousState: null, status: "done", chainKey: `${entity}:7`, seq: 1, createdAt: 1 }) as PendingAction;

  it.each([
    ["a confirmed delete", { tipo: "sucesso", acao: action("delete"), resultado: undefined }, true],
    ["an answer asking for a refetch", { tipo: "sucesso", acao: action("comment-create"), resultado: { needsRefetch: true } }, true],
    ["a plain confirmation", { tipo: "sucesso", acao: action("update"), resultado: { card: {} } }, false],
    ["a postponement", { tipo: "adiada", acao: action("delete"), erro: new Error() }, false],
    ["a failed move", { tipo: "falha", acao: action("move"), erro: new Error() }, true],
    ["a withdrawn move to another environment", { tipo: "cancelada", acao: action("move-environment") }, true],
    ["a failed subtask move", { tipo: "falha", acao: action("subtask-move-environment"), erro: new Error() }, true],
    ["a canceled become-subtask", { tipo: "cancelada", acao: action("become-subtask") }, true],
    ["a failed title update (rolled back instead)", { tipo: "falha", acao: action("update"), erro: new Error() }, false],
    ["a column delete", { tipo: "sucesso", acao: action("delete", "pipelines"), resultado: undefined }, true],
    ["an entity without a definition", { tipo: "sucesso", acao: action("delete", "environment-settings"), resultado: undefined }, false],
  ] as [string, QueueEvent, boolean][])("%s refetches the card families: %s", (_case, event, refetches) => {
    expect(refetchesCardFamilies(event)).toBe(refetches);
  });

  it("invalidates the five card families", async () => {
    const client = new QueryClient();
    const invalidate = vi.spyOn(client, "invalidateQueries");
    const stop = bridgeQueueToCache(client);
    const { emitQueueEvent } = await import("../../offline/queue/queueEvents");
    emitQueueEvent({ tipo: "sucesso", acao: action("delete"), resultado: undefined });
    stop();
    expect(invalidate.mock.calls.map(([filters]) => filters?.queryKey)).toEqual([
      ["inbox"],
      ["card-creators"],
      ["pipelines-cards"],
      ["pipeline-cards-by-column"],
      ["environment-board"],
    ]);
  });
});

describe("temporary ids", () => {
  it.each([
    ["a board's optimistic card", 1_700_000_000_000.25],
    ["an optimistic subtask", "temp-1700000000000-abc123"],
    ["a negative id", -4],
  ])("refuses %s before queuing or sending anything", async (_case, cardId) => {
    const calls = answerApi({});
    await expect(updateCardViaQueue({ op: "update", cardId, title: "x" })).rejects.toBeInstanceOf(TemporaryIdError);
    await expect(cardFieldViaQueue({ op: "label-add", cardId, labelCardId: 4 })).rejects.toBeInstanceOf(TemporaryIdError);
    expect(await listAllActions()).toEqual([]);
    expect(calls).toEqual([]);
  });
});

describe("waiting enqueuers", () => {
  it("sends two bulk actions one after the other", async () => {
    let inFlight = 0;
    let most = 0;
    server.use(
      http.all(`${settings.api_base_url}/card/*`, async () => {
        inFlight += 1;
        most = Math.max(most, inFlight);
        await delay(30);
        inFlight -= 1;
        return HttpResponse.json({ data: { bulk_action_id: 1, card_count: 1 } });
      }),
    );
    const outcomes = await Promise.all([bulkViaQueue("setPriority", { card_ids: [1], priority: "Alta" }), bulkViaQueue("delete", { card_ids: [2] })]);
    expect(outcomes).toEqual([
      { status: "confirmed", answer: { bulk_action_id: 1, card_count: 1 } },
      { status: "confirmed", answer: { bulk_action_id: 1, card_count: 1 } },
    ]);
    expect(most).toBe(1);
  });

  it("answers queued, not confirmed, for an action postponed offline", async () => {
    answerApi({ "PATCH /card/70": () => HttpResponse.error() });
    vi.spyOn(navigator, "onLine", "get").mockReturnValue(false);
    await expect(updateCardViaQueue({ op: "update", cardId: 70, title: "x" })).resolves.toEqual({ status: "queued" });
    const events: string[] = [];
    const stop = onQueueEvent((event) => events.push(event.tipo));
    await runQueue();
    stop();
    expect(events).toEqual(["adiada"]);
    expect((await listAllActions())[0]).toMatchObject({ status: "pending", waitedForNetwork: true });
  });
});

describe("local links", () => {
  it("shows a new link at once and confirms it with the server's", async () => {
    let seenLocal: unknown;
    answerApi({
      "POST /card/addcardpivot": async () => {
        seenLocal = await offlineDb.cardPivots.where("card_id").equals(70).first();
        return HttpResponse.json({ card_pivot: { id: 880, pipeline_id: 101, sort_card: 2 } });
      },
    });
    await offlineDb.cards.put(fromServerRow(SERVER_CARD));
    await cardFieldViaQueue({ op: "pivot-create", cardId: 70, environmentId: 10, pipelineId: 101, defaultEnvironment: 0 });
    expect(seenLocal).toMatchObject({ id: -10, card_id: 70, serverId: null, dirty: 1 });
    expect(await offlineDb.cardPivots.toArray()).toEqual([
      expect.objectContaining({ id: 880, serverId: 880, card_id: 70, pipeline_id: 101, environment_id: 10, default_environment: 0, sort_card: 2, dirty: 0 }),
    ]);
  });
});
