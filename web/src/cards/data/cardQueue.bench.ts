// Sending pending card updates through the queue to a handler that answers at once:
// consecutive updates of a card merge into one request, and the cost grows with the
// number of actions, not with actions times heads. Run with: npm run bench
import { bench, describe } from "vitest";
import { cardsDefinition } from "./cardActions";
import { offlineDb } from "../../offline/offlineDb";
import { registerEntity } from "../../offline/queue/entityRegistry";
import { runQueue } from "../../offline/queue/runQueue";
import type { PendingAction } from "../../offline/queue/types";

let requests = 0;
registerEntity({
  ...cardsDefinition,
  handler: (action) => {
    requests += 1;
    return Promise.resolve({ id: action.entityId });
  },
});

function pendingUpdates(actions: number, cards: number): PendingAction[] {
  return Array.from({ length: actions }, (_, index) => {
    const entityId = String((index % cards) + 1);
    return {
      id: `00000000-0000-4000-8000-${String(index).padStart(12, "0")}`,
      entity: "cards",
      entityId,
      type: "update",
      payload: { op: "update", cardId: Number(entityId), title: `Título ${index}` },
      previousState: null,
      status: "pending",
      chainKey: `cards:${entityId}`,
      seq: index + 1,
      createdAt: index + 1,
    };
  });
}

/** One measured send of the given pending actions, stored beforehand (not measured). */
function sendOnce(actions: number, cards: number) {
  return [
    async () => {
      requests = 0;
      await runQueue();
      if (requests !== cards) throw new Error(`expected ${cards} requests, sent ${requests}`);
    },
    {
      iterations: 1,
      time: 0,
      warmupIterations: 0,
      warmupTime: 0,
      setup: async () => {
        await offlineDb.pendingActions.clear();
        await offlineDb.pendingActions.bulkPut(pendingUpdates(actions, cards));
      },
    },
  ] as const;
}

describe("card queue", () => {
  bench("send 1,000 updates of 100 cards (100 requests)", ...sendOnce(1_000, 100));
  bench("send 10,000 updates of 1,000 cards (1,000 requests)", ...sendOnce(10_000, 1_000));
  bench("send 1,000 updates of one card (one request)", ...sendOnce(1_000, 1));
  bench("send 10,000 updates of one card (one request)", ...sendOnce(10_000, 1));
});
