import { AxiosError, AxiosHeaders, type AxiosResponse, type InternalAxiosRequestConfig } from "axios";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { clearOfflineStore } from "../clearOfflineStore";
import { patchCardLocally } from "../../cards/data/localCardWrites";
import { offlineDb } from "../offlineDb";
import { fromServerRow, newLocalRow, stripStamps } from "../rowStamps";
import { ActionCanceledError } from "./actionErrors";
import { cleanQueue, discardFailedActions, enqueueAction, listAllActions, listOpenActions, TemporaryIdError, updateActions, type NewAction } from "./actionStore";
import { awaitAction } from "./actionWaiters";
import { registerEntity } from "./entityRegistry";
import { cancelAction, cancelActionWithReason, retryAction } from "./queueControl";
import { onQueueEvent } from "./queueEvents";
import { readyHeads } from "./readyHeads";
import { runQueue } from "./runQueue";
import { CHAIN_CANCELED, sendRound } from "./sendAction";
import { startQueue } from "./startQueue";
import type { ActionHandler, ActionPayload, PendingAction } from "./types";

const config = { headers: new AxiosHeaders() } as InternalAxiosRequestConfig;

function httpError(status?: number): AxiosError {
  const response = status === undefined ? undefined : ({ status, data: {}, statusText: "", headers: {}, config } as AxiosResponse);
  return new AxiosError(status ? `Request failed with status code ${status}` : "Network Error", "ERR", config, {}, response);
}

function deferred<T = unknown>() {
  let resolve!: (value: T) => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<T>((ok, fail) => {
    resolve = ok;
    reject = fail;
  });
  return { promise, resolve, reject };
}

const handler = vi.fn<ActionHandler>();
let events: string[] = [];
let stopListening: () => void = () => undefined;

function registerCards(send: ActionHandler = handler) {
  registerEntity({
    name: "cards",
    table: "cards",
    handler: send,
    mergeableOps: [{ op: "update", naoHerdam: ["cascadeSubtasks"] }, { op: "input-value", identity: ["inputCardId", "contentId"] }],
  });
}

function enqueueCard(entityId: string | number, payload: ActionPayload, extra: Partial<NewAction> = {}) {
  return enqueueAction({ entity: "cards", entityId, type: "update", payload, ...extra });
}

async function stored(id: string): Promise<PendingAction | undefined> {
  return (await listAllActions()).find((action) => action.id === id);
}

const statusesOf = async (actions: PendingAction[]) => Promise.all(actions.map(async (action) => (await stored(action.id))?.status));

/** Whether the promise has settled by the time the queue is idle. */
async function isSettled(promise: Promise<unknown>): Promise<boolean> {
  const open = Symbol("open");
  return (await Promise.race([promise.then(() => true, () => true), new Promise((resolve) => setTimeout(() => resolve(open), 20))])) !== open;
}

const nameOf = (action: PendingAction) => String(action.payload.name ?? action.id);

beforeEach(async () => {
  await clearOfflineStore();
  handler.mockReset();
  handler.mockResolvedValue({ ok: true });
  registerCards();
  events = [];
  stopListening = onQueueEvent((event) => events.push(`${event.tipo}:${nameOf(event.acao)}`));
});

afterEach(() => {
  stopListening();
  vi.useRealTimers();
});

describe("merging", () => {
  it("sends three updates of one card as one request, later values winning, and settles all three", async () => {
    await offlineDb.cards.put(fromServerRow({ id: 5, title: "original" }));
    const actions = [
      await enqueueCard(5, { op: "update", cardId: 5, title: "a", cascadeSubtasks: true }),
      await enqueueCard(5, { op: "update", cardId: 5, title: "b", priority: 2 }),
      await enqueueCard(5, { op: "update", cardId: 5, dueDate: "2024-05-01" }),
    ];
    await patchCardLocally(5, { title: "b" });
    const answers = actions.map((action) => awaitAction(action.id));
    handler.mockResolvedValue({ card: 5 });

    await runQueue();

    expect(handler).toHaveBeenCalledTimes(1);
    expect(handler.mock.calls[0]?.[0]).toMatchObject({ id: actions[0]?.id, payload: { op: "update", cardId: 5, title: "b", priority: 2, dueDate: "2024-05-01" } });
    expect(handler.mock.calls[0]?.[0].payload).not.toHaveProperty("cascadeSubtasks");
    expect(await statusesOf(actions)).toEqual(["done", "done", "done"]);
    expect(await Promise.all(answers)).toEqual([{ card: 5 }, { card: 5 }, { card: 5 }]);
    expect(await offlineDb.cards.where("serverId").equals(5).first()).toMatchObject({ title: "b", dirty: 0 });
  });

  it("sends input values of two different fields one after the other", async () => {
    const order: string[] = [];
    handler.mockImplementation(async (action) => {
      order.push(`start ${String(action.payload.inputCardId)}`);
      await Promise.resolve();
      order.push(`end ${String(action.payload.inputCardId)}`);
    });
    await enqueueCard(5, { op: "input-value", inputCardId: 1, contentId: 0, content: "x" });
    await enqueueCard(5, { op: "input-value", inputCardId: 2, contentId: 0, content: "y" });

    await runQueue();

    expect(order).toEqual(["start 1", "end 1", "start 2", "end 2"]);
  });
});

describe("order and parallelism", () => {
  it("sends the heads of different cards in the same round", async () => {
    const first = deferred();
    const second = deferred();
    handler.mockReturnValueOnce(first.promise).mockReturnValueOnce(second.promise);
    await enqueueCard(1, { op: "status" });
    await enqueueCard(2, { op: "status" });

    const run = runQueue();
    await vi.waitFor(() => expect(handler).toHaveBeenCalledTimes(2), { timeout: 8_000 });
    first.resolve(null);
    second.resolve(null);
    await run;
  });

  it("holds an action until the create it depends on is settled, and sends it even when the create fails", async () => {
    const uuid = "2b1f0c7e-8d3a-4e5b-9f6c-7a8b9c0d1e2f";
    await offlineDb.cards.put(newLocalRow({ uuid, title: "new card" }));
    const create = await enqueueAction({ entity: "cards", entityId: uuid, type: "create", payload: { op: "create", uuid, name: "create" } });
    const sameCard = await enqueueCard(uuid, { op: "status", name: "same card" });
    const dependent = await enqueueCard(9, { op: "label-add", name: "dependent" }, { dependsOn: create.id });
    const rejected = expect(awaitAction(sameCard.id)).rejects.toBeInstanceOf(ActionCanceledError);
    const creating = deferred();
    handler.mockImplementation((action) => (action.id === create.id ? creating.promise : Promise.resolve(null)));

    const run = runQueue();
    await vi.waitFor(() => expect(handler).toHaveBeenCalledTimes(1), { timeout: 8_000 });
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(handler).toHaveBeenCalledTimes(1);
    creating.reject(httpError(422));
    await run;

    expect(handler.mock.calls.map(([action]) => nameOf(action))).toEqual(["create", "dependent"]);
    expect(await statusesOf([create, sameCard, dependent])).toEqual(["failed", "canceled", "done"]);
    expect(await offlineDb.cards.where("uuid").equals(uuid).count()).toBe(0);
    await rejected;
  });
});

describe("failures", () => {
  async function failingChain() {
    const original = { id: 5, title: "original", priority: 1 };
    await offlineDb.cards.put(fromServerRow(original));
    const head = await enqueueCard(5, { op: "update", title: "a", name: "head" }, { previousState: await patchCardLocally(5, { title: "a" }) });
    const merged = await enqueueCard(5, { op: "update", title: "b", name: "merged" }, { previousState: await patchCardLocally(5, { title: "b" }) });
    const later = await enqueueCard(5, { op: "priority", priority: 3, name: "later" }, { previousState: await patchCardLocally(5, { priority: 3 }) });
    const waits = [head, merged, later].map((action) => awaitAction(action.id).catch((error: unknown) => error));
    return { original, actions: [head, merged, later], waits };
  }

  async function expectRolledBack(original: object, actions: PendingAction[], waits: Promise<unknown>[], message: string) {
    const [head, merged, later] = await Promise.all(actions.map((action) => stored(action.id)));
    expect(head).toMatchObject({ status: "failed", error: message });
    expect([merged, later]).toMatchObject([
      { status: "canceled", error: CHAIN_CANCELED },
      { status: "canceled", error: CHAIN_CANCELED },
    ]);
    expect(events).toEqual(["cancelada:merged", "cancelada:later", "falha:head"]);

    const row = await offlineDb.cards.where("serverId").equals(5).first();
    expect(row && stripStamps(row)).toEqual(original);
    expect(row).toMatchObject({ dirty: 0, deleted: 0 });

    const [headError, ...canceled] = await Promise.all(waits);
    expect(headError).toBeInstanceOf(AxiosError);
    for (const error of canceled) expect(error).toEqual(new ActionCanceledError(CHAIN_CANCELED));
  }

  it("fails on a refusal, cancels the rest of the chain and puts the row back as before the head", async () => {
    const { original, actions, waits } = await failingChain();
    handler.mockRejectedValue(httpError(403));

    await runQueue();

    expect(handler).toHaveBeenCalledTimes(1);
    await expectRolledBack(original, actions, waits, "Você não tem permissão para fazer isso.");
  });

  it("tries a server error three times before failing the same way", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    const { original, actions, waits } = await failingChain();
    handler.mockRejectedValue(httpError(500));

    const run = runQueue();
    await vi.waitFor(() => expect(handler).toHaveBeenCalledTimes(1));
    await vi.advanceTimersByTimeAsync(400);
    expect(handler).toHaveBeenCalledTimes(2);
    await vi.advanceTimersByTimeAsync(900);
    await run;

    expect(handler).toHaveBeenCalledTimes(3);
    vi.useRealTimers();
    await expectRolledBack(original, actions, waits, "O servidor teve um problema. Tenta de novo em instantes.");
  });

  it("fails an action of an entity without a handler with the generic sentence, and retries it on demand", async () => {
    const action = await enqueueAction({ entity: "unknown", entityId: 3, type: "delete", payload: { op: "delete", name: "orphan" } });
    await runQueue();
    expect(await stored(action.id)).toMatchObject({ status: "failed", error: "Não foi possível concluir a ação." });
    expect(events).toEqual(["falha:orphan"]);

    registerEntity({ name: "unknown", handler });
    await retryAction(action.id);
    await runQueue();
    expect(await stored(action.id)).toMatchObject({ status: "done" });
    expect(await stored(action.id)).not.toHaveProperty("error");
  });
});

describe("without network", () => {
  it("postpones the action and ends the run instead of trying again", async () => {
    handler.mockRejectedValue(httpError());
    const action = await enqueueCard(5, { op: "update", name: "offline edit" });

    await runQueue();

    expect(handler).toHaveBeenCalledTimes(1);
    expect(await stored(action.id)).toMatchObject({ status: "pending", waitedForNetwork: true, error: "AxiosError: Network Error" });
    expect(events).toEqual(["adiada:offline edit"]);
  });

  it.each([
    ["offline: an edit lets its caller carry on", false, "update", true],
    ["offline: a comment keeps its caller waiting", false, "comment-create", false],
    ["online: the caller waits for a later run", true, "update", false],
  ])("%s", async (_name, online, op, settled) => {
    vi.spyOn(navigator, "onLine", "get").mockReturnValue(online);
    handler.mockRejectedValue(httpError());
    const action = await enqueueCard(5, { op });
    const waiting = awaitAction(action.id);

    await runQueue();

    expect(await isSettled(waiting)).toBe(settled);
    if (settled) expect(await waiting).toBeUndefined();
  });

  it("still sends, in the same run, what is enqueued while the only head waits for the network", async () => {
    let enqueued = false;
    handler.mockImplementation(async (action) => {
      if (action.payload.name !== "stuck") return null;
      if (!enqueued) {
        enqueued = true;
        await enqueueCard(6, { op: "status", name: "next" });
        void runQueue();
      }
      throw httpError();
    });
    await enqueueCard(5, { op: "status", name: "stuck" });

    await runQueue();

    expect(handler.mock.calls.map(([action]) => nameOf(action))).toContain("next");
    expect(events).toContain("sucesso:next");
  });
});

describe("runs and restarts", () => {
  it("joins overlapping runs and sends each action once", async () => {
    await enqueueCard(1, { op: "status" });
    await enqueueCard(2, { op: "status" });
    const runs = [runQueue(), runQueue(), runQueue()];
    expect(new Set(runs).size).toBe(1);
    await Promise.all(runs);
    expect(handler).toHaveBeenCalledTimes(2);
  });

  it("after a reload sends again what was left sending, and new actions sort after the stored ones", async () => {
    const future = Date.now() + 10_000_000;
    const left: PendingAction = {
      id: "left-sending",
      entity: "cards",
      entityId: "5",
      type: "update",
      payload: { op: "status" },
      previousState: null,
      status: "sending",
      chainKey: "cards:5",
      seq: future,
      createdAt: 1,
    };
    await offlineDb.pendingActions.put(left);

    await startQueue();
    await runQueue();

    expect(handler).toHaveBeenCalledWith(expect.objectContaining({ id: "left-sending" }));
    expect(await stored("left-sending")).toMatchObject({ status: "done" });
    expect((await enqueueCard(5, { op: "status" })).seq).toBeGreaterThan(future);
  });

  it("removes settled actions on request", async () => {
    const done = await enqueueCard(1, { op: "status" });
    await runQueue();
    const failing = await enqueueCard(2, { op: "status" });
    handler.mockRejectedValueOnce(httpError(404));
    await runQueue();

    expect(await statusesOf([done, failing])).toEqual(["done", "failed"]);
    expect(await cleanQueue()).toBe(1);
    expect(await discardFailedActions()).toBe(1);
    expect(await listAllActions()).toEqual([]);
  });
});

describe("waiters and cancelling", () => {
  it("settles every caller waiting for the same action", async () => {
    const action = await enqueueCard(1, { op: "status" });
    const callers = [awaitAction(action.id), awaitAction(action.id)];
    await runQueue();
    expect(await Promise.all(callers)).toEqual([{ ok: true }, { ok: true }]);
  });

  it("cancelAction rejects the waiters, without an event", async () => {
    const action = await enqueueCard(1, { op: "status" });
    const rejected = expect(awaitAction(action.id)).rejects.toEqual(new ActionCanceledError("Ação cancelada."));
    await cancelAction(action.id);
    await rejected;
    await runQueue();
    expect(handler).not.toHaveBeenCalled();
    expect(events).toEqual([]);
  });

  it("cancelActionWithReason rejects the waiters with the reason and tells the listeners", async () => {
    const action = await enqueueCard(1, { op: "create", name: "undone" });
    const rejected = expect(awaitAction(action.id)).rejects.toEqual(new ActionCanceledError("Criação desfeita"));
    await cancelActionWithReason(action, "Criação desfeita");
    await rejected;
    expect(events).toEqual(["cancelada:undone"]);
    expect(await stored(action.id)).toMatchObject({ status: "canceled", error: "Criação desfeita" });
  });
});

describe("withdrawn while a round starts", () => {
  it("sends nothing of a head canceled after the round read it, and puts its merged followers back", async () => {
    const head = await enqueueCard(1, { op: "update", name: "head" });
    const follower = await enqueueCard(1, { op: "update", name: "follower" });
    const other = await enqueueCard(2, { op: "update", name: "other" });
    const open = [head, follower, other];
    await updateActions([head], { status: "canceled" }, ["pending"]);

    const outcomes = await sendRound([head, other], open);

    expect(outcomes).toEqual(["withdrawn", "done"]);
    expect(handler.mock.calls.map(([sent]) => nameOf(sent))).toEqual(["other"]);
    expect(await statusesOf([head, follower, other])).toEqual(["canceled", "pending", "done"]);
  });

  it("ends the group before a follower withdrawn after the round read it; the followers wait pending behind the sending head", async () => {
    const chain = [];
    for (const name of ["head", "merged", "withdrawn", "after"]) chain.push(await enqueueCard(1, { op: "update", name }));
    const [head, , withdrawn] = chain as [PendingAction, PendingAction, PendingAction];
    await updateActions([withdrawn], { status: "canceled" }, ["pending"]);
    const answer = deferred();
    handler.mockReturnValue(answer.promise);

    const round = sendRound([head], chain);
    await vi.waitFor(() => expect(handler).toHaveBeenCalledTimes(1), { timeout: 8_000 });
    expect(await statusesOf(chain)).toEqual(["sending", "pending", "canceled", "pending"]);
    // another page finds the chain busy
    expect(readyHeads(await listOpenActions(), new Set())).toEqual([]);
    answer.resolve({ ok: true });

    expect(await round).toEqual(["done"]);
    expect(handler.mock.calls.map(([sent]) => nameOf(sent))).toEqual(["merged"]);
    expect(await statusesOf(chain)).toEqual(["done", "done", "canceled", "pending"]);
  });
});

describe("temporary ids", () => {
  it.each([-12, 0, 1712345678901.42, "temp-1712345678901-abc123", "-3", ""])("refuses to queue an action for %j", async (entityId) => {
    await expect(enqueueCard(entityId, { op: "update" })).rejects.toBeInstanceOf(TemporaryIdError);
    expect(await listAllActions()).toEqual([]);
  });
});
