import { beforeEach, describe, expect, it } from "vitest";
import { clearOfflineStore } from "./clearOfflineStore";
import {
  countColumnFromLocal,
  countLocalRows,
  listLocalWrites,
  readCardsDueFromLocal,
  readColumnFromLocal,
  readColumnsByEnvironmentUuid,
  readColumnsFromLocal,
  readEnvironmentFromLocal,
} from "./localReaders";
import { markCardDeletedLocally, patchCardLocally } from "../cards/data/localCardWrites";
import { offlineDb } from "./offlineDb";
import { fromServerRow, newLocalRow, type ServerRow } from "./rowStamps";

beforeEach(() => clearOfflineStore());

const stored = (row: ServerRow) => fromServerRow(row, 1);
const deleted = (row: ServerRow) => ({ ...stored(row), deleted: 1 as const, dirty: 1 as const });

function link(id: number, cardId: number, sort: number, extra: ServerRow = {}) {
  return stored({ id, card_id: cardId, pipeline_id: 10, environment_id: 3, default_environment: 1, sort_card: sort, ...extra });
}

describe("readColumnFromLocal", () => {
  beforeEach(async () => {
    await offlineDb.cards.bulkPut([
      stored({ id: 1, title: "one" }),
      stored({ id: 2, title: "two" }),
      deleted({ id: 3, title: "deleted card" }),
      newLocalRow({ id: 4, title: "unconfirmed card" }),
    ]);
    const unconfirmedLink = newLocalRow({ id: -77, card_id: 2, pipeline_id: 10, environment_id: 3, default_environment: 0, sort_card: 1 });
    await offlineDb.cardPivots.bulkPut([
      link(100, 1, 5, { client_key: "ck-1" }),
      unconfirmedLink,
      link(102, 3, 2),
      link(103, 4, 3),
      link(104, 99, 4),
      deleted({ id: 105, card_id: 1, pipeline_id: 10, sort_card: 0 }),
      link(106, 1, 0, { pipeline_id: 11 }),
    ]);
  });

  it("joins the column's links with their cards in sort order, leaving out missing, deleted and unconfirmed cards", async () => {
    const items = await readColumnFromLocal(10);
    expect(items).toEqual([
      { card_pivot_id: -77, card_id: 2, pipeline_id: 10, environment_id: 3, default_environment: 0, sort_card: 1, card: { id: 2, title: "two" } },
      { card_pivot_id: 100, card_id: 1, pipeline_id: 10, environment_id: 3, default_environment: 1, sort_card: 5, client_key: "ck-1", card: { id: 1, title: "one" } },
    ]);
  });

  it("limits the links read, counts every link, and answers empty without a column", async () => {
    expect(await readColumnFromLocal(10, 1)).toEqual([]);
    expect((await readColumnFromLocal(10, 2)).map((item) => item.card_id)).toEqual([2]);
    expect(await countColumnFromLocal(10)).toBe(6);
    expect(await readColumnFromLocal(null)).toEqual([]);
    expect(await countColumnFromLocal(undefined)).toBe(0);
  });
});

describe("other readers", () => {
  it("readCardsDueFromLocal takes the environment's cards due in [from, to)", async () => {
    await offlineDb.cards.bulkPut([
      stored({ id: 1, due_date: "2024-05-31 23:00:00" }),
      stored({ id: 2, due_date: "2024-06-01" }),
      stored({ id: 3, due_date: "2024-05-01T00:00:00Z" }),
      stored({ id: 4 }),
      stored({ id: 5, due_date: "2024-05-10", due_start: "2024-04-01" }),
      deleted({ id: 6, due_date: "2024-05-10" }),
    ]);
    await offlineDb.cardPivots.bulkPut([link(1, 1, 0), link(2, 2, 0), link(3, 3, 0), link(4, 4, 0), link(5, 5, 0, { environment_id: 8 }), link(6, 6, 0), link(7, 1, 1)]);

    const due = await readCardsDueFromLocal(3, "2024-05-01", "2024-06-01");
    expect(due.map((card) => card.id).sort()).toEqual([1, 3]);
    expect((await readCardsDueFromLocal(8, "2024-04-01", "2024-04-02", "due_start")).map((card) => card.id)).toEqual([5]);
  });

  it("column and environment readers leave out tombstones and strip the stamps", async () => {
    await offlineDb.pipelines.bulkPut([
      stored({ id: 2, environment_id: 3, sort: 2 }),
      stored({ id: 1, environment_id: 3, sort: 1 }),
      deleted({ id: 4, environment_id: 3, sort: 0 }),
      newLocalRow({ uuid: "p1", environment_uuid: "env-u", sort: 9 }),
      newLocalRow({ uuid: "p2", environment_uuid: "env-u" }),
    ]);
    await offlineDb.environments.bulkPut([deleted({ id: 1, uuid: "gone" }), stored({ id: 2, uuid: "here", enterprise_id: 7 })]);

    expect(await readColumnsFromLocal(3)).toEqual([{ id: 1, environment_id: 3, sort: 1 }, { id: 2, environment_id: 3, sort: 2 }]);
    expect((await readColumnsByEnvironmentUuid("env-u")).map((column) => column.uuid)).toEqual(["p2", "p1"]);
    expect(await readEnvironmentFromLocal("gone")).toBeNull();
    expect(await readEnvironmentFromLocal("here")).toEqual({ id: 2, uuid: "here", enterprise_id: 7 });
  });
});

describe("local writes", () => {
  it("mark and patch a card, answering its previous state, and list it among the local writes", async () => {
    await offlineDb.cards.bulkPut([stored({ id: 1, uuid: "u1", title: "a" }), stored({ id: 2, uuid: "u2", title: "b" })]);

    expect(await markCardDeletedLocally(1)).toEqual({ id: 1, uuid: "u1", title: "a" });
    expect(await patchCardLocally(null, { title: "c", localId: "hijack" }, "u2")).toEqual({ id: 2, uuid: "u2", title: "b" });
    expect(await patchCardLocally(404, { title: "x" })).toBeNull();

    const writes = await listLocalWrites();
    expect(Object.keys(writes)).toEqual(["cards"]);
    expect(writes.cards).toEqual(
      expect.arrayContaining([
        expect.objectContaining({ id: 1, deleted: 1, dirty: 1 }),
        expect.objectContaining({ id: 2, title: "c", dirty: 1, deleted: 0 }),
      ]),
    );
    expect(writes.cards?.every((row) => row.localId !== "hijack")).toBe(true);
    expect(await countLocalRows()).toEqual({ environments: 0, pipelines: 0, cards: 2, cardPivots: 0, cardDetails: 0 });
  });
});
