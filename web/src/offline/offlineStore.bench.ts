// Throughput of the action queue and of mirroring against the browser's IndexedDB,
// with a fake API that answers at once. Run with: npm run bench
import { bench, describe } from "vitest";
import { mirrorRows } from "./mirrorRows";
import { offlineDb } from "./offlineDb";
import { enqueueAction } from "./queue/actionStore";
import { registerEntity } from "./queue/entityRegistry";
import { runQueue } from "./queue/runQueue";

const ACTIONS = 10_000;
const CARDS = 1_000;
const ROWS = 10_000;

registerEntity({ name: "cards", table: "cards", handler: (action) => Promise.resolve({ id: action.entityId }) });

async function enqueueAll(): Promise<void> {
  for (let index = 0; index < ACTIONS; index += 1) {
    await enqueueAction({ entity: "cards", entityId: (index % CARDS) + 1, type: "update", payload: { op: "status", n: index } });
  }
}

const serverRows = Array.from({ length: ROWS }, (_, index) => ({
  id: index + 1,
  uuid: `00000000-0000-4000-8000-${String(index).padStart(12, "0")}`,
  title: `Card ${index}`,
  inputs: [{ id: index, value: "x" }],
}));

/** One measured run after `prepare`, which is not measured; a suite's benchmarks run one at a time. */
const onceAfter = (prepare: () => Promise<void>) => ({
  iterations: 1,
  time: 0,
  warmupIterations: 0,
  warmupTime: 0,
  setup: async () => {
    await Promise.all([offlineDb.pendingActions.clear(), offlineDb.cards.clear()]);
    await prepare();
  },
});

// Measured functions are declared async: the benchmark runner calls any other function
// once beforehand to learn whether it answers a promise.
const nothing = async () => undefined;
const sendAll = async () => runQueue();
const mirrorAll = async () => mirrorRows(offlineDb.cards, serverRows);

describe("offline store", () => {
  bench(`enqueue ${ACTIONS} actions`, enqueueAll, onceAfter(nothing));
  bench(`send ${ACTIONS} queued actions (${CARDS} cards, ${ACTIONS / CARDS} each)`, sendAll, onceAfter(enqueueAll));
  bench(`mirror ${ROWS} new server rows`, mirrorAll, onceAfter(nothing));
  bench(`mirror the same ${ROWS} rows again`, mirrorAll, onceAfter(mirrorAll));
});
