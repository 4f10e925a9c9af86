import { QueryClient } from "@tanstack/react-query";
import { AxiosError, AxiosHeaders, type AxiosResponse, type InternalAxiosRequestConfig } from "axios";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { clearOfflineStore } from "./clearOfflineStore";
import { patchCardLocally } from "../cards/data/localCardWrites";
import { offlineDb } from "./offlineDb";
import { listAllActions } from "./queue/actionStore";
import { registerEntity } from "./queue/entityRegistry";
import { cancelActionWithReason } from "./queue/queueControl";
import { runQueue } from "./queue/runQueue";
import type { ActionHandler } from "./queue/types";
import { queueWrite, type LocalChange } from "./queuedWrite";
import { fromServerRow, type ServerRow } from "./rowStamps";
import { onStoreFailure, type StoreFailure } from "./storeFailures";

const config = { headers: new AxiosHeaders() } as InternalAxiosRequestConfig;

function httpError(status?: number): AxiosError {
  const response = status === undefined ? undefined : ({ status, data: {}, statusText: "", headers: {}, config } as AxiosResponse);
  return new AxiosError(status ? `Request failed with status code ${status}` : "Network Error", "ERR", config, {}, response);
}

const CARD_KEY = ["card", 5];
const handler = vi.fn<ActionHandler>();
let queryClient: QueryClient;

const storedTitle = async () => (await offlineDb.cards.where("serverId").equals(5).first())?.title;
const cachedTitle = () => queryClient.getQueryData<{ title: string }>(CARD_KEY)?.title;

/** A title change shown at once: the local row and the cached card. */
function titleChange(title: string): LocalChange {
  let before: ServerRow | null = null;
  return {
    write: async () => {
      before = await patchCardLocally(5, { title });
      queryClient.setQueryData(CARD_KEY, { title });
      return before;
    },
    undo: async () => {
      const row = await offlineDb.cards.where("serverId").equals(5).first();
      if (row && before) await offlineDb.cards.put({ ...row, ...before, dirty: 0 });
    },
  };
}

const writeTitle = (title: string) =>
  queueWrite({ entity: "cards", entityId: 5, type: "update", op: "update", payload: { title }, local: titleChange(title) });

beforeEach(async () => {
  await clearOfflineStore();
  queryClient = new QueryClient();
  queryClient.setQueryData(CARD_KEY, { title: "original" });
  await offlineDb.cards.put(fromServerRow({ id: 5, title: "original" }));
  handler.mockReset();
  registerEntity({
    name: "cards",
    table: "cards",
    handler,
    rollbackCache: (action) => queryClient.setQueryData(CARD_KEY, { title: action.previousState?.title }),
  });
});

afterEach(() => {
  vi.restoreAllMocks();
});

describe("queueWrite", () => {
  it("shows the change at once, sends it with the row's previous state and keeps it when the server takes it", async () => {
    handler.mockResolvedValue({ card: 5 });

    const { action, settled } = await writeTitle("mine");
    expect(cachedTitle()).toBe("mine");

    expect(await settled).toEqual({ card: 5 });
    expect(handler).toHaveBeenCalledWith(
      expect.objectContaining({ entityId: "5", payload: { op: "update", title: "mine" }, previousState: expect.objectContaining({ title: "original" }) }),
    );
    expect((await listAllActions()).map((queued) => [queued.id, queued.status])).toEqual([[action.id, "done"]]);
    expect([await storedTitle(), cachedTitle()]).toEqual(["mine", "mine"]);
  });

  const goOffline = () => vi.spyOn(navigator, "onLine", "get").mockReturnValue(false);

  it.each([
    {
      name: "refused by the server",
      waiters: "rejected",
      run: async () => {
        handler.mockRejectedValue(httpError(403));
        const writes = [await writeTitle("mine")];
        await runQueue();
        return writes;
      },
    },
    {
      name: "canceled with the rest of its chain when the first change is refused",
      waiters: "rejected",
      run: async () => {
        let refuseFirst: (error: unknown) => void = () => undefined;
        handler.mockReturnValueOnce(new Promise((_, reject) => (refuseFirst = reject)));
        const writes = [await writeTitle("a")];
        await vi.waitFor(() => expect(handler).toHaveBeenCalledTimes(1), { timeout: 8_000 });
        writes.push(await writeTitle("b"));
        refuseFirst(httpError(409));
        await runQueue();
        return writes;
      },
    },
    {
      name: "postponed while offline, then refused once online",
      waiters: "resolved",
      run: async () => {
        const offline = goOffline();
        handler.mockRejectedValueOnce(httpError()).mockRejectedValue(httpError(403));
        const writes = [await writeTitle("mine")];
        await writes[0]?.settled;
        expect(await storedTitle()).toBe("mine");
        offline.mockReturnValue(true);
        await runQueue();
        return writes;
      },
    },
    {
      name: "withdrawn before it left",
      waiters: "resolved",
      run: async () => {
        goOffline();
        handler.mockRejectedValue(httpError());
        const write = await writeTitle("mine");
        await write.settled;
        await cancelActionWithReason(write.action, "gone");
        return [write];
      },
    },
  ])("takes the local row and the cached card back together when $name", async ({ run, waiters }) => {
    const writes = await run();

    expect([await storedTitle(), cachedTitle()]).toEqual(["original", "original"]);
    const outcomes = await Promise.all(writes.map(({ settled }) => settled.then(() => "resolved", () => "rejected")));
    expect(outcomes).toEqual(writes.map(() => waiters));
  });

  it("holds a change made while the chain's refused first change is being taken back, then sends it over the row put back", async () => {
    let refuseFirst: (error: unknown) => void = () => undefined;
    handler.mockReturnValueOnce(new Promise((_, reject) => (refuseFirst = reject))).mockResolvedValue({ card: 5 });
    let undoReached: () => void = () => undefined;
    const undoing = new Promise<void>((resolve) => (undoReached = resolve));
    let finishUndo: () => void = () => undefined;
    const first = titleChange("a");
    const slowUndo: LocalChange = {
      write: first.write,
      undo: async () => {
        undoReached();
        await new Promise<void>((resolve) => (finishUndo = resolve));
        await first.undo();
      },
    };
    const head = await queueWrite({ entity: "cards", entityId: 5, type: "update", op: "update", payload: { title: "a" }, local: slowUndo });
    await vi.waitFor(() => expect(handler).toHaveBeenCalledTimes(1), { timeout: 8_000 });
    refuseFirst(httpError(403));
    await undoing;

    const later = writeTitle("b");
    await Promise.race([later, new Promise((resolve) => setTimeout(resolve, 100))]);
    finishUndo();
    await expect((await later).settled).resolves.toEqual({ card: 5 });
    await expect(head.settled).rejects.toThrow();
    expect([await storedTitle(), cachedTitle()]).toEqual(["b", "b"]);
  });

  it("reports a refused local write and queues nothing", async () => {
    const failures: StoreFailure[] = [];
    const stop = onStoreFailure((failure) => failures.push(failure));
    const full = Object.assign(new Error("full"), { name: "QuotaExceededError" });
    const undo = vi.fn();

    await expect(
      queueWrite({ entity: "cards", entityId: 5, type: "update", op: "update", local: { write: () => Promise.reject(full), undo } }),
    ).rejects.toBe(full);

    stop();
    expect(failures).toEqual([{ kind: "full", operation: "queuedWrite:cards", error: full }]);
    expect(await listAllActions()).toEqual([]);
    expect(handler).not.toHaveBeenCalled();
    expect(undo).not.toHaveBeenCalled();
  });

  it("takes the change back when the action cannot be queued", async () => {
    await expect(
      queueWrite({ entity: "cards", entityId: "temp-1", type: "update", op: "update", local: titleChange("mine") }),
    ).rejects.toThrow(/not a server id/);

    expect(await storedTitle()).toBe("original");
    expect(await listAllActions()).toEqual([]);
  });
});
