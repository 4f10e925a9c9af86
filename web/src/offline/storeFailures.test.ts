import { Dexie } from "dexie";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { setReportSink, type ErrorReport } from "../core/errorReportingScope";
import { clearOfflineStore } from "./clearOfflineStore";
import { offlineDb } from "./offlineDb";
import { enqueueAction, listAllActions } from "./queue/actionStore";
import { registerEntity } from "./queue/entityRegistry";
import { runQueue } from "./queue/runQueue";
import { classifyStoreError, lastStoreFailure, onStoreFailure, reportStoreFailure, type StoreFailure } from "./storeFailures";

const quotaError = () => new DOMException("The quota has been exceeded.", "QuotaExceededError");

let failures: StoreFailure[] = [];
let reports: ErrorReport[] = [];
let stop: () => void = () => undefined;

beforeEach(async () => {
  await clearOfflineStore();
  failures = [];
  reports = [];
  stop = onStoreFailure((failure) => failures.push(failure));
  setReportSink((report) => reports.push(report));
});

afterEach(() => {
  stop();
  setReportSink(null);
});

describe("store failures", () => {
  it.each([
    ["the platform's quota error", quotaError(), "full"],
    ["a wrapped quota error", new Dexie.AbortError("aborted", quotaError()), "full"],
    ["a database that cannot open", new Dexie.OpenFailedError("blocked by policy"), "refused"],
    ["a refused platform store", new DOMException("denied", "SecurityError"), "refused"],
    ["anything else", new Error("constraint"), "failed"],
  ])("%s is %s", (_name, error, kind) => {
    expect(classifyStoreError(error)).toBe(kind);
  });

  it("goes to every listener each time and to the error reporter once per kind and operation", () => {
    const failing = onStoreFailure(() => {
      throw new Error("listener fault");
    });
    reportStoreFailure("mirrorRows:cards", quotaError());
    reportStoreFailure("mirrorRows:cards", quotaError());
    failing();

    expect(failures).toHaveLength(2);
    expect(lastStoreFailure()).toMatchObject({ kind: "full", operation: "mirrorRows:cards" });
    expect(reports).toHaveLength(1);
    expect(reports[0]?.tags).toEqual({ source: "offline-store", "offline.operation": "mirrorRows:cards", "offline.failure": "full" });
  });

  it("with a full store, the queue still sends the action once and says so", async () => {
    vi.spyOn(offlineDb.pendingActions, "put").mockRejectedValue(quotaError());
    vi.spyOn(offlineDb.pendingActions, "bulkPut").mockRejectedValue(quotaError());
    const handler = vi.fn().mockResolvedValue("ok");
    registerEntity({ name: "cards", handler });

    const action = await enqueueAction({ entity: "cards", entityId: 4, type: "update", payload: { op: "status" } });
    await runQueue();
    await runQueue();

    expect(handler).toHaveBeenCalledTimes(1);
    expect(await listAllActions()).toEqual([expect.objectContaining({ id: action.id, status: "done" })]);
    expect(failures[0]).toMatchObject({ kind: "full", operation: "enqueueAction" });
    expect(failures.map((failure) => failure.operation)).toContain("updateAction");
  });
});
