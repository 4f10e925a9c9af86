import { beforeEach, describe, expect, it } from "vitest";
import { useStandIn } from "./support/standIn.mjs";

const standIn = useStandIn({ fixtures: ["default", "cards"] });

// Ana owns Vendas (9: columns 91, 92) and, added here, Obras (12: column 121); she may only
// comment in Suporte (10: column 101). Card 501 sits in 91 (link 801), its subtask 503 too.
const OBRAS = { id: 12, uuid: "7b8c9d0e-1f2a-4b3c-8d4e-5f6a7b8c9d0e", name: "Obras", enterprise_id: 3, members: [1] };

beforeEach(async () => {
  await standIn.control("POST", "/fixtures", { environments: [OBRAS], columns: [{ id: 121, uuid: "8c9d0e1f-2a3b-4c4d-9e5f-6a7b8c9d0e1f", name: "Lista", environment_id: 12, sort: 1 }] });
});

const cardOf = async (id) => (await standIn.control("GET", "/cards/records")).body.cards.find((card) => card.id === id);
const seqNow = async () => (await standIn.call("GET", "/sync?seq=0")).body.data.seq;
const changesSince = async (seq) => (await standIn.call("GET", `/sync?seq=${seq}`)).body.data.resources;

describe("moves", () => {
  it("moves a card to another environment's column, dropping its values unless asked to bring them, recorded for /sync", async () => {
    standIn.state.cardStore.cards.get(501).content_inputs = [{ id: 1, input_card_id: 5, content: "x" }];
    const seq = await seqNow();
    const moved = await standIn.call("PUT", "/card/move-environment", { body: { card_id: 501, pipeline_id: 121, destination_environment_id: 12, options: { copy_data: true } } });
    expect(moved.status).toBe(200);
    expect(moved.body.card.card_pivots).toEqual([expect.objectContaining({ id: 801, environment_id: 12, pipeline_id: 121, default_environment: 12 })]);
    expect((await changesSince(seq)).card_pivots.upserted).toEqual([expect.objectContaining({ id: 801, pipeline_id: 121 })]);
    expect((await cardOf(501)).content_inputs).toHaveLength(1);
    await standIn.call("PUT", "/subtask/move-environment", { body: { card_id: 503, pipeline_id: 121, destination_environment_id: 12 } });
    expect(await cardOf(503)).toMatchObject({ parent_card_id: null, content_inputs: [], card_pivots: [expect.objectContaining({ pipeline_id: 121 })] });
  });

  it.each([
    ["a column of another environment", { card_id: 501, pipeline_id: 91, destination_environment_id: 12 }, 422],
    ["an environment Ana may only comment in", { card_id: 501, pipeline_id: 101, destination_environment_id: 10 }, 403],
    ["an unknown column", { card_id: 501, pipeline_id: 999, destination_environment_id: 12 }, 404],
    ["an unknown card", { card_id: 999, pipeline_id: 121, destination_environment_id: 12 }, 404],
    ["a card Ana may not edit", { card_id: 502, pipeline_id: 121, destination_environment_id: 12 }, 403],
    ["no destination", { card_id: 501, pipeline_id: 121 }, 422],
  ])("refuses a move to %s", async (_case, body, status) => {
    expect((await standIn.call("PUT", "/card/move-environment", { body })).status).toBe(status);
  });

  it("puts a card under another one in its parent's column, never under itself or its own subtask", async () => {
    const created = (await standIn.call("POST", "/card", { body: { uuid: "aaaaaaaa-1111-4000-8000-000000000001", title: "Solta", pipeline_id: 121 } })).body.card;
    const answer = await standIn.call("PUT", `/task/move-subtask/${created.id}`, { body: { pipeline_id: null, parent_card_id: "501" } });
    expect(answer.body.card).toMatchObject({ parent_card_id: 501, card_pivots: [expect.objectContaining({ environment_id: 9, pipeline_id: 91 })] });
    expect((await standIn.call("PUT", "/task/move-subtask/501", { body: { parent_card_id: 503 } })).status).toBe(422);
    expect((await standIn.call("PUT", "/task/move-subtask/501", { body: { parent_card_id: 501 } })).status).toBe(422);
    expect((await standIn.call("PUT", "/task/move-subtask/501", { body: { parent_card_id: 999 } })).status).toBe(404);
  });
});

describe("links and board order", () => {
  it("links a card to another environment once, and moves that link within its environment only", async () => {
    const body = { card_id: 501, environment_id: 12, pipeline_id: 121, sort_card: 0, default_environment: 0 };
    const first = await standIn.call("POST", "/card/addcardpivot", { body });
    expect(first.status).toBe(201);
    expect(first.body.card_pivot).toMatchObject({ card_id: 501, environment_id: 12, pipeline_id: 121 });
    const repeat = await standIn.call("POST", "/card/addcardpivot", { body });
    expect(repeat).toMatchObject({ status: 200, body: { card_pivot: { id: first.body.card_pivot.id } } });
    expect((await cardOf(501)).card_pivots).toHaveLength(2);
    expect((await standIn.call("PUT", "/cardpivot/update-pipeline-id/801", { body: { pipeline_id: 92, sort_card: "0" } })).body.card_pivot).toMatchObject({ pipeline_id: 92 });
    expect((await standIn.call("PUT", "/cardpivot/update-pipeline-id/801", { body: { pipeline_id: 121, sort_card: "0" } })).status).toBe(422);
    expect((await standIn.call("PUT", "/cardpivot/update-pipeline-id/424242", { body: { pipeline_id: 92 } })).status).toBe(404);
    expect((await standIn.call("POST", "/card/addcardpivot", { body: { ...body, environment_id: 10, pipeline_id: 101 } })).status).toBe(403);
  });

  it("places a card at a position of a column, numbering the column again, and answers the place with the total", async () => {
    const seq = await seqNow();
    // column 91 holds 801 (sort 0) and 804 (sort 1); the move puts 801 last, then in another column
    const last = await standIn.call("PUT", "/card/order", { body: { pipeline_id: 91, to_position: 5, card_pivots_id: 801, sort_by: "sort", filters: {} } });
    expect(last.body.to).toEqual({ view_position: 1, view_total: 2 });
    const pivots = (await changesSince(seq)).card_pivots.upserted;
    expect(Object.fromEntries(pivots.map((pivot) => [pivot.id, pivot.sort_card]))).toEqual({ 801: 1, 804: 0 });
    const other = await standIn.call("PUT", "/card/order", { body: { pipeline_id: 92, to_position: 0, card_pivots_id: 801 } });
    expect(other.body).toMatchObject({ card: { id: 501 }, to: { view_position: 0, view_total: 1 }, seq: expect.any(Number) });
    expect((await standIn.call("PUT", "/card/order", { body: { pipeline_id: 92, to_position: -1, card_pivots_id: 801 } })).status).toBe(422);
  });
});

describe("bulk move", () => {
  it("moves the cards it may to the destination column, recorded for /sync, and skips the others", async () => {
    const seq = await seqNow();
    const body = { card_ids: [501, 502, 999], destination_environment_id: 12, pipeline_id: 121, options: { copy_data: true, copy_files: true } };
    const { bulk_action_id: id } = (await standIn.call("PUT", "/card/bulk-move-environment", { body })).body.data;
    let result;
    for (let poll = 0; poll < 3 && result?.status !== "completed"; poll += 1) result = (await standIn.call("GET", `/bulk-actions/${id}`)).body.data;
    expect(result).toMatchObject({ status: "completed", succeeded: 1, skipped: [{ id: 502, reason: "forbidden" }, { id: 999, reason: "not_found" }] });
    expect((await cardOf(501)).card_pivots).toEqual([expect.objectContaining({ environment_id: 12, pipeline_id: 121 })]);
    expect((await changesSince(seq)).cards.upserted.map((card) => card.id)).toEqual([501]);
  });
});

describe("the sharing box", () => {
  it("lists the user's environments with their visible columns, and an environment's first column", async () => {
    standIn.state.cardStore.columns.get(92).hide = 1;
    const { environment } = (await standIn.call("GET", "/environment/pipeline")).body;
    expect(environment.find((entry) => entry.id === 9).pipelines.map((column) => column.id)).toEqual([91]);
    expect(environment.find((entry) => entry.id === 12)).toMatchObject({ name: "Obras", pipelines: [expect.objectContaining({ id: 121 })] });
    expect((await standIn.call("GET", "/pipeline/first/12")).body).toEqual({ column: expect.objectContaining({ id: 121 }) });
    expect((await standIn.call("GET", "/pipeline/first/999")).status).toBe(404);
  });

  it("takes a link away, keeps a card's last one, and keeps a subtask's last one off the board", async () => {
    const seq = await seqNow();
    const link = (await standIn.call("POST", "/card/addcardpivot", { body: { card_id: 501, environment_id: 12, pipeline_id: 121 } })).body.card_pivot;
    expect((await standIn.call("DELETE", `/card/deletepivot/${link.id}`)).body).toMatchObject({ removed: true });
    expect((await cardOf(501)).card_pivots.map((place) => place.id)).toEqual([801]);
    expect((await changesSince(seq)).card_pivots.deleted).toContain(link.id);
    expect((await standIn.call("DELETE", "/card/deletepivot/801")).status).toBe(422);
    const subtaskLink = (await cardOf(503)).card_pivots[0];
    expect((await standIn.call("DELETE", `/card/deletepivot/${subtaskLink.id}`)).body).toMatchObject({ removed: false });
    expect((await cardOf(503)).card_pivots).toEqual([expect.objectContaining({ id: subtaskLink.id, shows_on_board: false })]);
    const othersLink = (await cardOf(502)).card_pivots[0];
    expect((await standIn.call("DELETE", `/card/deletepivot/${othersLink.id}`)).status).toBe(403);
  });
});

describe("the card update's dates", () => {
  it("ends a start without an end where it starts, changes nothing else, and asks before moving later subtasks", async () => {
    standIn.state.cardStore.cards.get(503).due_start = "2027-02-01 09:00:00";
    const before = await cardOf(501);
    const refused = await standIn.call("PATCH", "/card/501", { body: { due_start: "2027-01-10 10:00:00", user_id: 1 } });
    expect(refused).toMatchObject({ status: 409, body: { data: { subtasks: [expect.objectContaining({ id: 503 })] } } });
    expect((await cardOf(501)).due_start).toBe(before.due_start);
    const pulled = await standIn.call("PATCH", "/card/501", { body: { due_start: "2027-01-10 10:00:00", user_id: 1, cascade_subtasks: true } });
    expect(pulled.body.card).toMatchObject({ due_start: "2027-01-10 10:00:00", due_end: "2027-01-10 10:00:00", title: before.title });
    expect([pulled.body.card.email, pulled.body.card.priority]).toEqual([before.email, before.priority]);
    expect(await cardOf(503)).toMatchObject({ due_start: "2027-01-10 10:00:00", due_end: "2027-01-10 10:00:00" });
  });
});
