import { describe, expect, it } from "vitest";
import { useStandIn } from "./support/standIn.mjs";

// fixtures/cards.json: Ana (1) sees environments 9 and 10; environment 11 is Caio's alone.
const standIn = useStandIn({ fixtures: ["default", "cards"] });

const sync = (seq, token) => standIn.call("GET", `/sync?seq=${seq}`, token === undefined ? {} : { token });
const change = (body) => standIn.control("POST", "/sync/changes", body);

async function currentSeq() {
  const { body } = await sync(0);
  return body.data.seq;
}

describe("GET /sync", () => {
  it("asks a new device for a full refetch, then answers incrementally from the sequence it was given", async () => {
    const first = await sync(0);
    expect(first.status).toBe(200);
    expect(first.body.data).toMatchObject({ full_refetch_required: true, resources: {} });
    const seq = first.body.data.seq;
    expect(seq).toBeGreaterThan(0);

    const none = await sync(seq);
    expect(none.body.data).toEqual({
      seq,
      full_refetch_required: false,
      resources: { cards: { upserted: [], deleted: [] }, pipelines: { upserted: [], deleted: [] }, card_pivots: { upserted: [], deleted: [] } },
    });
  });

  it("answers the current rows of what changed after the sequence, and an id removed since only as deleted", async () => {
    const start = await currentSeq();
    expect((await change({ resource: "cards", upserted: [{ id: 501, title: "Primeira" }] })).body).toEqual({ seq: start + 1 });
    await change({ resource: "cards", upserted: [{ id: 501, title: "Segunda" }] });
    await change({ resource: "cards", upserted: [{ id: 990, uuid: "novo-990", title: "Nova", card_pivots: [{ id: 9901, environment_id: 9, pipeline_id: 91 }] }] });
    await change({ resource: "cards", deleted: [990] });
    await change({ resource: "pipelines", upserted: [{ id: 91, name: "Fazendo" }] });
    await change({ resource: "card_pivots", upserted: [{ id: 801, card_id: 501, sort_card: 5 }] });

    const { body } = await sync(start);
    expect(body.data.seq).toBe(start + 6);
    expect(body.data.resources.cards.upserted).toEqual([expect.objectContaining({ id: 501, title: "Segunda" })]);
    expect(body.data.resources.cards.upserted[0]).not.toHaveProperty("history");
    expect(body.data.resources.cards.deleted).toEqual([990]);
    expect(body.data.resources.pipelines.upserted).toEqual([expect.objectContaining({ id: 91, name: "Fazendo", environment_id: 9 })]);
    expect(body.data.resources.card_pivots.upserted).toEqual([expect.objectContaining({ id: 801, card_id: 501, sort_card: 5, pipeline_id: 91 })]);

    const later = await sync(start + 2);
    expect(later.body.data.resources.cards.upserted).toEqual([]);
  });

  it("answers only what the user may see, for all of the user's enterprises from one sequence", async () => {
    const start = await currentSeq();
    await change({ resource: "pipelines", upserted: [{ id: 111, name: "Só do Caio" }] });
    await change({ resource: "pipelines", deleted: [111] });
    const ana = await sync(start);
    expect(ana.body.data.resources.pipelines).toEqual({ upserted: [], deleted: [] });
    const caio = await sync(start, "fixture-token-caio");
    expect(caio.body.data.resources.pipelines).toEqual({ upserted: [], deleted: [111] });
  });

  it.each([
    ["a sequence older than the log keeps", async (start) => (await standIn.control("PUT", "/sync/log", { keep: 1 }), start), true],
    ["a sequence ahead of the service", async (start) => start + 50, true],
    ["a forced refetch", async (start) => (await standIn.control("POST", "/sync/full-refetch"), start + 2), true],
    ["a sequence the log still holds", async (start) => start, false],
  ])("asks for a full refetch for %s", async (_name, prepare, full) => {
    const start = await currentSeq();
    await change({ resource: "cards", upserted: [{ id: 501, title: "Um" }] });
    await change({ resource: "cards", upserted: [{ id: 502, title: "Dois" }] });
    const { body } = await sync(await prepare(start));
    expect(body.data.full_refetch_required).toBe(full);
    expect(body.data.seq).toBe(start + 2);
  });

  it.each(["", "-1", "1.5", "abc", "1e3"])("refuses seq=%j with 422", async (seq) => {
    expect((await sync(seq)).status).toBe(422);
  });

  it("refuses a signed-out caller and malformed control changes", async () => {
    expect((await sync(0, null)).status).toBe(401);
    expect((await change({ resource: "trash", upserted: [] })).status).toBe(422);
    expect((await change({ resource: "cards", upserted: [{ id: "x" }] })).status).toBe(422);
    expect((await change({ resource: "cards", upserted: [{ id: 77 }] })).status).toBe(422);
    expect((await change({ resource: "card_pivots", upserted: [{ id: 77 }] })).status).toBe(422);
    expect((await standIn.control("PUT", "/sync/log", { keep: -1 })).status).toBe(422);
  });
});
