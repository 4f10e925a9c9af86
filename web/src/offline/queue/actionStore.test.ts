import { beforeEach, describe, expect, it } from "vitest";
import { clearOfflineStore } from "../clearOfflineStore";
import { offlineDb } from "../offlineDb";
import { enqueueAction, updateAction, updateActions } from "./actionStore";
import type { PendingAction } from "./types";

const enqueueCard = (cardId: number) => enqueueAction({ entity: "cards", entityId: cardId, type: "update", payload: { op: "update" } });

/** The statuses as stored, without the actions kept in memory. */
async function storedStatuses(actions: readonly PendingAction[]): Promise<(string | undefined)[]> {
  const rows = await offlineDb.pendingActions.bulkGet(actions.map((action) => action.id));
  return rows.map((row) => row?.status);
}

beforeEach(async () => {
  await clearOfflineStore();
});

describe("status writes", () => {
  it("writes several actions of a chain in one read of its range, leaving the rest of the chain and removed actions alone", async () => {
    const chain = [await enqueueCard(1), await enqueueCard(1), await enqueueCard(1), await enqueueCard(1), await enqueueCard(1)];
    const [first, , canceled, removed, last] = chain as [PendingAction, PendingAction, PendingAction, PendingAction, PendingAction];
    const alone = await enqueueCard(2);
    const byId = await enqueueCard(3);
    await updateActions([canceled], { status: "canceled" });
    await offlineDb.pendingActions.delete(removed.id);

    const [taken] = await Promise.all([
      updateActions([first, canceled, removed, last, alone], { status: "sending" }, ["pending"]),
      updateAction(byId.id, { status: "failed", error: "x" }),
    ]);

    expect(taken.sort()).toEqual([first.id, last.id, alone.id].sort());
    expect(await storedStatuses([...chain, alone, byId])).toEqual(["sending", "pending", "canceled", undefined, "sending", "sending", "failed"]);
  });

  it("applies writes to one action in the order they were asked for, within a gathered batch too", async () => {
    const [head, follower] = [await enqueueCard(1), await enqueueCard(1)] as [PendingAction, PendingAction];

    const answers = await Promise.all([
      updateActions([head, follower], { status: "sending" }, ["pending"]),
      updateActions([head, follower], { status: "done", error: undefined }),
      updateActions([follower], { status: "canceled" }, ["pending"]),
      updateActions([head], { status: "pending" }, ["sending"]),
    ]);

    expect(answers.map((ids) => ids.length)).toEqual([2, 2, 0, 0]);
    expect(await storedStatuses([head, follower])).toEqual(["done", "done"]);
  });
});
