import fc from "fast-check";
import { describe, expect, it } from "vitest";
import { mergedAction, mergeGroup, mergePayloads, type MergeableOpLookup } from "./mergeGroup";
import type { ActionPayload, ActionStatus, MergeableOp, PendingAction } from "./types";

const OPS: MergeableOp[] = [
  { op: "update", naoHerdam: ["cascadeSubtasks"] },
  { op: "input-value", identity: ["inputCardId", "contentId"] },
];
const lookup: MergeableOpLookup = (entity, op) => (entity === "cards" ? OPS.find((entry) => entry.op === op) : undefined);

let seq = 0;
function action(payload: ActionPayload, status: ActionStatus = "pending", chainKey = "cards:1"): PendingAction {
  seq += 1;
  return {
    id: `a${seq}`,
    entity: chainKey.split(":")[0] ?? "cards",
    entityId: chainKey.split(":")[1] ?? "1",
    type: "update",
    payload,
    previousState: null,
    status,
    chainKey,
    seq,
    createdAt: seq,
  };
}

const FIELDS = ["title", "priority", "dueDate", "cascadeSubtasks"] as const;
const updatePayload = fc
  .record(Object.fromEntries(FIELDS.map((field) => [field, fc.option(fc.oneof(fc.string(), fc.integer(), fc.boolean()), { nil: undefined })])), {
    requiredKeys: [],
  })
  .map((fields) => ({ op: "update", ...fields }) as ActionPayload);

describe("merged payload", () => {
  it("takes for every field the last defined value, and naoHerdam fields only from the last action", () => {
    fc.assert(
      fc.property(fc.array(updatePayload, { minLength: 1, maxLength: 8 }), (payloads) => {
        const merged = mergePayloads(payloads.map((payload) => action(payload)), lookup);
        const last = payloads.at(-1) ?? {};
        for (const field of FIELDS.filter((name) => name !== "cascadeSubtasks")) {
          const defined = payloads.map((payload) => payload[field]).filter((value) => value !== undefined);
          if (defined.length === 0) expect(merged).not.toHaveProperty(field);
          else expect(merged[field]).toBe(defined.at(-1));
        }
        if (last.cascadeSubtasks === undefined) expect(merged).not.toHaveProperty("cascadeSubtasks");
        else expect(merged.cascadeSubtasks).toBe(last.cascadeSubtasks);
        expect(merged.op).toBe("update");
      }),
    );
  });
});

describe("merge group", () => {
  it("gathers the following pending actions of the chain up to the first that cannot merge", () => {
    const head = action({ op: "update", title: "a" });
    const second = action({ op: "update", title: "b" });
    const other = action({ op: "update", title: "x" }, "pending", "cards:2");
    const status = action({ op: "status" });
    const after = action({ op: "update", title: "c" });
    const group = mergeGroup([after, status, other, second, head], head, lookup);
    expect(group.map((member) => member.id)).toEqual([head.id, second.id]);
  });

  it.each([
    ["another input field", { inputCardId: 2, contentId: 0 }, 1],
    ["another value row", { inputCardId: 1, contentId: 9 }, 1],
    ["the same field and value row", { inputCardId: 1, contentId: 0 }, 2],
  ])("input values: %s gives a group of %i", (_name, identity, size) => {
    const head = action({ op: "input-value", inputCardId: 1, contentId: 0, content: "a" });
    const next = action({ op: "input-value", ...identity, content: "b" });
    expect(mergeGroup([head, next], head, lookup)).toHaveLength(size);
  });

  it.each([
    ["a sending action", "sending" as const, { op: "update" }],
    ["an op that does not merge", "pending" as const, { op: "priority" }],
    ["an action without op", "pending" as const, {}],
  ])("stops at %s", (_name, status, payload) => {
    const head = action({ op: "update", title: "a" });
    expect(mergeGroup([head, action(payload, status)], head, lookup)).toEqual([head]);
  });

  it("ends at a member that waits for an open action, and keeps one whose dependency settled", () => {
    const head = action({ op: "update", title: "a" });
    const create = action({ op: "create" }, "pending", "pipelines:p-1");
    const waiting = { ...action({ op: "update", title: "b" }), dependsOn: create.id };
    const settledDependency = { ...action({ op: "update", title: "c" }), dependsOn: "settled-or-unknown" };
    expect(mergeGroup([head, waiting, create], head, lookup)).toEqual([head]);
    expect(mergeGroup([head, settledDependency], head, lookup)).toEqual([head, settledDependency]);
  });

  it("sends a lone head unchanged and a group as the head with the merged payload", () => {
    const head = action({ op: "update", title: "a", cascadeSubtasks: true });
    const next = action({ op: "update", priority: 2 });
    expect(mergedAction([head], lookup)).toBe(head);
    expect(mergedAction([head, next], lookup)).toEqual({ ...head, payload: { op: "update", title: "a", priority: 2 } });
  });
});
