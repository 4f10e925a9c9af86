import fc from "fast-check";
import { describe, expect, it } from "vitest";
import { readyHeads } from "./readyHeads";
import type { ActionStatus, PendingAction } from "./types";

function action(id: string, chainKey: string, seq: number, status: ActionStatus = "pending", dependsOn?: string): PendingAction {
  const [entity = "cards", entityId = "1"] = chainKey.split(":");
  return {
    id,
    entity,
    entityId,
    type: "update",
    payload: { op: "update" },
    previousState: null,
    status,
    chainKey,
    seq,
    createdAt: seq,
    ...(dependsOn === undefined ? {} : { dependsOn }),
  };
}

const CHAINS = ["cards:1", "cards:2", "pipelines:3", "environments:4"];

const openQueue = fc
  .uniqueArray(fc.integer({ min: 1, max: 10_000 }), { maxLength: 20 })
  .chain((seqs) =>
    fc.tuple(
      ...seqs.map((seq, index) =>
        fc.record({
          chainKey: fc.constantFrom(...CHAINS),
          status: fc.constantFrom<ActionStatus>("pending", "pending", "sending"),
          dependsOn: fc.option(fc.constantFrom(...seqs.map((_, other) => `a${other}`), "settled-elsewhere"), { nil: undefined }),
        }).map(({ chainKey, status, dependsOn }) => action(`a${index}`, chainKey, seq, status, dependsOn)),
      ),
    ),
  );

describe("readyHeads", () => {
  it("gives at most one head per chain, none busy, none waiting for an open action, in seq order", () => {
    fc.assert(
      fc.property(openQueue, fc.subarray(CHAINS), (open, busyHere) => {
        const heads = readyHeads(open, new Set(busyHere));
        const openIds = new Set(open.map((item) => item.id));
        const sendingChains = new Set(open.filter((item) => item.status === "sending").map((item) => item.chainKey));

        expect(new Set(heads.map((head) => head.chainKey)).size).toBe(heads.length);
        expect(heads.map((head) => head.seq)).toEqual([...heads].map((head) => head.seq).sort((a, b) => a - b));
        for (const head of heads) {
          expect(head.status).toBe("pending");
          expect(busyHere).not.toContain(head.chainKey);
          expect(sendingChains.has(head.chainKey)).toBe(false);
          expect(head.dependsOn !== undefined && openIds.has(head.dependsOn)).toBe(false);
          const earlierCandidate = open.find(
            (other) =>
              other.chainKey === head.chainKey &&
              other.seq < head.seq &&
              other.status === "pending" &&
              !(other.dependsOn !== undefined && openIds.has(other.dependsOn)),
          );
          expect(earlierCandidate).toBeUndefined();
        }
      }),
    );
  });

  it("lets a later action of a chain go ahead of one still waiting for its dependency", () => {
    const create = action("create", "cards:new-uuid", 1);
    const waiting = action("waiting", "cards:7", 2, "pending", "create");
    const later = action("later", "cards:7", 3);
    expect(readyHeads([create, waiting, later], new Set()).map((head) => head.id)).toEqual(["create", "later"]);
  });

  it("sends a dependent action once its dependency is no longer open", () => {
    const dependent = action("dependent", "cards:7", 2, "pending", "create");
    expect(readyHeads([dependent], new Set()).map((head) => head.id)).toEqual(["dependent"]);
  });
});
