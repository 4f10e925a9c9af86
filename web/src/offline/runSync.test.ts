import { AxiosError, AxiosHeaders, type InternalAxiosRequestConfig } from "axios";
import { HttpResponse } from "msw";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { nextSessionGeneration } from "../core/session/sessionGeneration";
import { answerApi, type ApiAnswer } from "../test/apiAnswers";
import { clearOfflineStore } from "./clearOfflineStore";
import { offlineDb } from "./offlineDb";
import { enqueueAction } from "./queue/actionStore";
import { registerEntity } from "./queue/entityRegistry";
import { fromServerRow } from "./rowStamps";
import { onSyncEvent, runSync, setFullRefetchHandler, type SyncEvent } from "./runSync";
import { resetServerSeqClock, serverSeqClock } from "./serverSeqClock";
import { readSyncCursor, writeSyncCursor } from "./syncCursor";

const networkError = () => new AxiosError("Network Error", "ERR_NETWORK", { headers: new AxiosHeaders() } as InternalAxiosRequestConfig);

const answer = (data: unknown): ApiAnswer => () => HttpResponse.json({ data });

const changed = { seq: 12, full_refetch_required: false, resources: { cards: { upserted: [{ id: 1, title: "novo" }], deleted: [] } } };
const unchanged = { seq: 12, full_refetch_required: false, resources: { cards: { upserted: [{ id: 2, title: "igual" }], deleted: [] } } };

let events: SyncEvent["tipo"][] = [];
let stop = () => undefined as unknown;
let refetches: number[] = [];

beforeEach(async () => {
  await clearOfflineStore();
  resetServerSeqClock();
  await writeSyncCursor(10);
  await offlineDb.cards.put(fromServerRow({ id: 2, title: "igual" }));
  events = [];
  refetches = [];
  stop = onSyncEvent((event) => events.push(event.tipo));
  // the handler sees what the transaction wrote: the number of card rows at that moment
  setFullRefetchHandler(async () => void refetches.push(await offlineDb.cards.count()));
});

afterEach(() => {
  stop();
  setFullRefetchHandler(() => undefined);
});

describe("a synchronisation run", () => {
  it.each([
    ["full refetch asked", answer({ seq: 40, full_refetch_required: true, resources: {} }), { tipo: "recarga-completa", seq: 40 }, 40, [1]],
    ["answer without a seq", answer({ resources: {} }), { tipo: "recarga-completa", seq: 0 }, 10, [1]],
    ["changes", answer(changed), { tipo: "sincronizado", seq: 12, mudou: true }, 12, [2]],
    ["nothing new", answer(unchanged), { tipo: "sincronizado", seq: 12, mudou: false }, 12, []],
    ["request fails", () => HttpResponse.json({}, { status: 500 }), { tipo: "erro" }, 10, []],
  ])("%s", async (_name, sync, result, cursor, handlerCalls) => {
    const calls = answerApi({ "GET /sync": sync });

    expect(await runSync()).toMatchObject(result);

    expect(calls.map((call) => call.query)).toEqual([{ seq: "10" }]);
    expect(await readSyncCursor()).toBe(cursor);
    expect(refetches).toEqual(handlerCalls);
    expect(events).toEqual(["inicio", "fim"]);
  });

  it("drops an answer that arrives after the session it was asked for ended", async () => {
    answerApi({
      "GET /sync": () => {
        // the sign-out happens while the request is out
        nextSessionGeneration();
        return HttpResponse.json({ data: changed });
      },
    });

    expect(await runSync()).toEqual({ tipo: "adiado", motivo: "sessao-encerrada" });

    expect(await readSyncCursor()).toBe(10);
    expect(await offlineDb.cards.count()).toBe(1);
    expect(refetches).toEqual([]);
  });

  it("leaves the rows and the cursor when the transaction fails", async () => {
    answerApi({ "GET /sync": answer(changed) });
    vi.spyOn(offlineDb.syncState, "put").mockRejectedValue(new Error("refused"));

    expect(await runSync()).toMatchObject({ tipo: "erro" });
    vi.restoreAllMocks();

    expect(await readSyncCursor()).toBe(10);
    expect(await offlineDb.cards.count()).toBe(1);
    expect(serverSeqClock().cursorLocal).toBe(0);
  });

  it("sets the in-memory cursor from the answer", async () => {
    answerApi({ "GET /sync": answer(changed) });
    await runSync();
    expect(serverSeqClock()).toEqual({ cursorLocal: 12, ultimoSeqVisto: 12, atrasado: false });
  });

  it("shares a run in progress and answers the later callers that it was already running", async () => {
    const calls = answerApi({ "GET /sync": answer(unchanged) });
    const [first, second] = await Promise.all([runSync(), runSync()]);
    expect(first).toMatchObject({ tipo: "sincronizado" });
    expect(second).toEqual({ tipo: "adiado", motivo: "ja-em-curso" });
    expect(calls).toHaveLength(1);
    expect(events).toEqual(["inicio", "fim"]);
  });

  it("is postponed without a request while offline", async () => {
    const calls = answerApi({});
    vi.spyOn(navigator, "onLine", "get").mockReturnValue(false);
    expect(await runSync()).toEqual({ tipo: "adiado", motivo: "sem-rede" });
    expect(calls).toEqual([]);
  });

  it("sends the queue first and is postponed without a request while actions stay open", async () => {
    const sent: string[] = [];
    registerEntity({
      name: "cards",
      table: "cards",
      handler: (action) => {
        sent.push(String(action.payload.title));
        return action.payload.title === "sem rede" ? Promise.reject(networkError()) : Promise.resolve({});
      },
    });
    const calls = answerApi({ "GET /sync": answer(unchanged) });

    await enqueueAction({ entity: "cards", entityId: 2, type: "update", payload: { op: "update", title: "enviado" } });
    expect(await runSync()).toMatchObject({ tipo: "sincronizado" });
    expect(sent).toEqual(["enviado"]);

    await enqueueAction({ entity: "cards", entityId: 3, type: "update", payload: { op: "update", title: "sem rede" } });
    expect(await runSync()).toEqual({ tipo: "adiado", motivo: "fila-pendente" });
    expect(sent).toEqual(["enviado", "sem rede"]);
    expect(calls).toHaveLength(1);
  });
});
