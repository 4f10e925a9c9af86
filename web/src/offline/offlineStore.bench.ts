// Throughput of the action queue and of mirroring, against a fake API in memory.
// Run with: npm run bench
import { bench, describe } from "vitest";
import { clearOfflineStore } from "./clearOfflineStore";
import { mirrorRows } from "./mirrorRows";
import { offlineDb } from "./offlineDb";
import { enqueueAction } from "./queue/actionStore";
import { registerEntity } from "./queue/entityRegistry";
import { runQueue } from "./queue/runQueue";

const ACTIONS = 10_000;
const CARDS = 1_000;
const ROWS = 10_000;

const once = { iterations: 3, time: 0, warmupIterations: 0, warmupTime: 0, setup: () => clearOfflineStore() };

registerEntity({ name: "cards", table: "cards", handler: (action) => Promise.resolve({ id: action.entityId }) });

const serverRows = Array.from({ length: ROWS }, (_, index) => ({
  id: index + 1,
  uuid: `00000000-0000-4000-8000-${String(index).padStart(12, "0")}`,
  title: `Card ${index}`,
  inputs: [{ id: index, value: "x" }],
}));

describe("action queue", () => {
  bench(
    `enqueue and send ${ACTIONS} actions (${CARDS} cards, ${ACTIONS / CARDS} each)`,
    async () => {
      for (let index = 0; index < ACTIONS; index += 1) {
        await enqueueAction({ entity: "cards", entityId: (index % CARDS) + 1, type: "update", payload: { op: "status", n: index } });
      }
      await runQueue();
    },
    once,
  );
});

describe("mirroring", () => {
  bench(
    `mirror ${ROWS} new server rows, then the same rows again`,
    async () => {
      await mirrorRows(offlineDb.cards, serverRows);
      await mirrorRows(offlineDb.cards, serverRows);
    },
    once,
  );
});
