import fc from "fast-check";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { applySyncChanges } from "./applySyncChanges";
import { clearOfflineStore } from "./clearOfflineStore";
import { offlineDb } from "./offlineDb";
import { fromServerRow, type LocalRow } from "./rowStamps";
import { parseSyncAnswer } from "./syncAnswer";
import { readSyncCursor, writeSyncCursor } from "./syncCursor";

type LocalState = "clean" | "dirty" | "tombstone";

const localRowArb = fc.record({
  id: fc.integer({ min: 1, max: 12 }),
  state: fc.constantFrom<LocalState>("clean", "dirty", "tombstone"),
  title: fc.constantFrom("local a", "local b"),
});
const serverRowArb = fc.record({ id: fc.integer({ min: 1, max: 16 }), title: fc.constantFrom("server a", "server b", "local a") });
const answerArb = fc.record({
  seq: fc.integer({ min: 1, max: 1000 }),
  upserted: fc.array(serverRowArb, { maxLength: 12 }),
  deleted: fc.array(fc.integer({ min: 1, max: 16 }), { maxLength: 6 }),
});

function localRow({ id, state, title }: { id: number; state: LocalState; title: string }): LocalRow {
  const row = fromServerRow({ id, title }, 1);
  return state === "clean" ? row : { ...row, dirty: 1, deleted: state === "tombstone" ? 1 : 0 };
}

const uniqueById = (rows: LocalRow[]) => [...new Map(rows.map((row) => [row.serverId, row])).values()];

async function seed(rows: LocalRow[], cursor: number) {
  await clearOfflineStore();
  await offlineDb.cards.bulkPut(rows);
  await writeSyncCursor(cursor);
}

const sorted = (rows: LocalRow[]) => [...rows].sort((a, b) => a.localId.localeCompare(b.localId));

afterEach(() => vi.restoreAllMocks());

describe("applying synchronisation answers", () => {
  it("never gives server fields to dirty or deleted rows, removes deleted ids even when dirty, and stores the cursor", async () => {
    await fc.assert(
      fc.asyncProperty(fc.array(localRowArb, { maxLength: 10 }), answerArb, async (locals, answer) => {
        const before = uniqueById(locals.map(localRow));
        await seed(before, 1);
        const changes = parseSyncAnswer({ data: { seq: answer.seq, resources: { cards: answer } } });

        await applySyncChanges(changes, 2);

        const after = await offlineDb.cards.toArray();
        const deleted = new Set(answer.deleted);
        const lastServer = new Map(answer.upserted.map((row) => [row.id, row]));
        for (const row of before) {
          const now = after.find((candidate) => candidate.localId === row.localId);
          if (deleted.has(row.serverId as number)) expect(now).toBeUndefined();
          else if (row.dirty || row.deleted) expect(now).toEqual(row);
          else expect(now?.title).toBe(lastServer.get(row.serverId as number)?.title ?? row.title);
        }
        for (const [id, server] of lastServer) {
          const rows = after.filter((row) => row.serverId === id);
          if (deleted.has(id)) expect(rows).toEqual([]);
          else expect(rows).toHaveLength(1);
          if (!before.some((row) => row.serverId === id) && !deleted.has(id)) expect(rows[0]).toMatchObject({ ...server, dirty: 0 });
        }
        expect(await readSyncCursor()).toBe(answer.seq);
      }),
      { numRuns: 40 },
    );
  });

  it("leaves rows and cursor as they were when a write inside the transaction fails", async () => {
    await fc.assert(
      fc.asyncProperty(
        fc.array(localRowArb, { maxLength: 10 }),
        answerArb,
        fc.constantFrom("bulkPut", "bulkDelete", "cursor"),
        async (locals, answer, failing) => {
          const before = uniqueById(locals.map(localRow));
          await seed(before, 7);
          const changes = parseSyncAnswer({ data: { seq: answer.seq, resources: { cards: answer } } });
          const refused = new Error("refused");
          const spy =
            failing === "cursor"
              ? vi.spyOn(offlineDb.syncState, "put").mockRejectedValue(refused)
              : vi.spyOn(offlineDb.cards, failing).mockRejectedValue(refused);

          const outcome = await applySyncChanges(changes).then(
            () => "applied",
            () => "failed",
          );
          spy.mockRestore();

          // a step with nothing to write never calls the refused one
          if (outcome === "applied") expect(spy).not.toHaveBeenCalled();
          else {
            expect(sorted(await offlineDb.cards.toArray())).toEqual(sorted(before));
            expect(await readSyncCursor()).toBe(7);
          }
        },
      ),
      { numRuns: 30 },
    );
  });
});

describe("reading synchronisation answers", () => {
  beforeEach(() => clearOfflineStore());

  it.each([
    ["no data", {}, { seq: 0, recargaCompleta: true }],
    ["seq missing", { data: { resources: {} } }, { seq: 0, recargaCompleta: true }],
    ["seq zero", { data: { seq: 0, resources: {} } }, { seq: 0, recargaCompleta: true }],
    ["seq not a number", { data: { seq: "abc", resources: {} } }, { seq: 0, recargaCompleta: true }],
    ["resources missing", { data: { seq: 9 } }, { seq: 9, recargaCompleta: true }],
    ["resources a list", { data: { seq: 9, resources: [] } }, { seq: 9, recargaCompleta: true }],
    ["server asks", { data: { seq: 9, full_refetch_required: true, resources: {} } }, { seq: 9, recargaCompleta: true }],
    ["usable", { data: { seq: "9", full_refetch_required: false, resources: {} } }, { seq: 9, recargaCompleta: false }],
  ])("%s", (_name, body, expected) => {
    expect(parseSyncAnswer(body)).toMatchObject(expected);
  });

  it("maps resources to tables and skips malformed or unknown ones, row by row", () => {
    const changes = parseSyncAnswer({
      data: {
        seq: 5,
        resources: {
          cards: { upserted: [{ id: 1 }, "x", null, [2]], deleted: [3, -1, 0, "4", 2.5, Number.NaN] },
          pipelines: { upserted: "nope", deleted: null },
          card_pivots: "broken",
          trash: { upserted: [{ id: 1 }] },
        },
      },
    });
    expect(changes.porTabela).toEqual({
      cards: { upserted: [{ id: 1 }], deletedIds: [3, 2.5] },
      pipelines: { upserted: [], deletedIds: [] },
    });
  });
});
