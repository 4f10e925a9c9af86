import fc from "fast-check";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { clearOfflineStore } from "./clearOfflineStore";
import { patchCardLocally } from "../cards/data/localCardWrites";
import { mirrorCardDetail, mirrorColumnCards, mirrorRows } from "./mirrorRows";
import { offlineDb } from "./offlineDb";
import { fromServerRow, type LocalRow } from "./rowStamps";

beforeEach(() => clearOfflineStore());

const cardsByServerId = async () => new Map((await offlineDb.cards.toArray()).map((row) => [row.serverId, row]));

describe("mirrorRows", () => {
  it.each([
    ["a dirty", { dirty: 1 as const }],
    ["a tombstone", { deleted: 1 as const }],
  ])("leaves %s row as it is", async (_name, change) => {
    const local: LocalRow = { ...fromServerRow({ id: 1, title: "mine" }, 10), ...change };
    await offlineDb.cards.put(local);

    await mirrorRows(offlineDb.cards, [{ id: 1, title: "theirs" }], 99);

    expect(await offlineDb.cards.toArray()).toEqual([local]);
  });

  it("writes only rows that changed, keeping their localId", async () => {
    const same = fromServerRow({ id: 1, title: "a", meta: { color: "red" } }, 10);
    const nested = fromServerRow({ id: 2, title: "b", meta: { color: "red" } }, 10);
    await offlineDb.cards.bulkPut([same, nested]);

    await mirrorRows(offlineDb.cards, [
      { id: 1, title: "a", meta: { color: "red" } },
      { id: 2, title: "b", meta: { color: "blue" } },
      { id: 3, title: "new" },
    ], 50);

    const rows = await cardsByServerId();
    expect(rows.get(1)).toEqual(same);
    expect(rows.get(2)).toEqual({ ...nested, meta: { color: "blue" }, syncedAt: 50, updatedAt: 50 });
    expect(rows.get(3)).toMatchObject({ title: "new", serverId: 3, dirty: 0, syncedAt: 50 });
  });

  it("skips rows without a server id and takes the last of two rows with the same id", async () => {
    await mirrorRows(offlineDb.cards, [{ id: -4, title: "temporary" }, { id: 1712345678901.5 }, { title: "no id" }, { id: 8, title: "first" }, { id: 8, title: "second" }]);
    expect((await offlineDb.cards.toArray()).map((row) => row.title)).toEqual(["second"]);
  });

  it("writes nothing when the same server rows are mirrored twice", async () => {
    const serverRows = fc.uniqueArray(
      fc.record({ id: fc.integer({ min: 1, max: 50 }), title: fc.string(), meta: fc.option(fc.record({ n: fc.integer() }), { nil: undefined }) }),
      { selector: (row) => row.id, maxLength: 10 },
    );
    await fc.assert(
      fc.asyncProperty(serverRows, async (rows) => {
        await offlineDb.cards.clear();
        await mirrorRows(offlineDb.cards, rows, 1);
        const bulkPut = vi.spyOn(offlineDb.cards, "bulkPut");
        await mirrorRows(offlineDb.cards, rows, 2);
        expect(bulkPut).not.toHaveBeenCalled();
        bulkPut.mockRestore();
      }),
      { numRuns: 30 },
    );
  });

  it("keeps a local change written while a mirror of the same row runs", async () => {
    await offlineDb.cards.put(fromServerRow({ id: 1, title: "old" }, 1));
    await Promise.all([
      mirrorRows(offlineDb.cards, [{ id: 1, title: "server" }], 2),
      patchCardLocally(1, { title: "mine" }),
      mirrorRows(offlineDb.cards, [{ id: 1, title: "server again" }], 3),
    ]);
    expect((await cardsByServerId()).get(1)).toMatchObject({ title: "mine", dirty: 1 });
  });
});

describe("mirror writers", () => {
  async function settled() {
    // the writers run detached: wait until their transactions are through
    await offlineDb.transaction("rw", offlineDb.cards, offlineDb.cardPivots, offlineDb.cardDetails, () => undefined);
  }

  it("mirrorColumnCards writes the cards and their links, filling link fields from the card and the page", async () => {
    mirrorColumnCards({ pipelineId: 10, environmentId: 3 }, [
      { card_pivot_id: 100, card_id: 1, sort_card: 2, client_key: "ck-1", card: { id: 1, title: "one" } },
      { card_pivot_id: 101, pipeline_id: 11, environment_id: 4, default_environment: 1, card: { id: 2, title: "two" } },
      { card: { id: 3, title: "no link" } },
      { card_pivot_id: 102, card: { title: "card without id" } },
    ]);
    await settled();

    expect((await offlineDb.cards.toArray()).map((row) => row.title).sort()).toEqual(["no link", "one", "two"]);
    const links = (await offlineDb.cardPivots.toArray()).sort((a, b) => Number(a.id) - Number(b.id));
    expect(links.map(({ id, card_id, pipeline_id, environment_id, default_environment, sort_card, client_key }) => ({ id, card_id, pipeline_id, environment_id, default_environment, sort_card, client_key }))).toEqual([
      { id: 100, card_id: 1, pipeline_id: 10, environment_id: 3, default_environment: 0, sort_card: 2, client_key: "ck-1" },
      { id: 101, card_id: 2, pipeline_id: 11, environment_id: 4, default_environment: 1, sort_card: 0, client_key: undefined },
      { id: 102, card_id: 0, pipeline_id: 10, environment_id: 3, default_environment: 0, sort_card: 0, client_key: undefined },
    ]);
  });

  it("mirrorColumnCards skips a link that has no column", async () => {
    mirrorColumnCards({}, [{ card_pivot_id: 100, card_id: 1 }]);
    await settled();
    expect(await offlineDb.cardPivots.count()).toBe(0);
  });

  it("mirrorCardDetail keeps the whole answer and the card, and ignores answers without id or uuid", async () => {
    const answer = { card: { id: 9, uuid: "u9", title: "t", description: "long" }, extra: [1] };
    mirrorCardDetail(answer);
    mirrorCardDetail({ card: { id: 10 } });
    await settled();

    expect(await offlineDb.cardDetails.toArray()).toEqual([expect.objectContaining({ id: 9, uuid: "u9", payload: answer, serverId: 9 })]);
    expect(await offlineDb.cards.toArray()).toEqual([expect.objectContaining({ id: 9, description: "long" })]);
  });
});
