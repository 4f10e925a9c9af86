import { describe, expect, it } from "vitest";
import { useStandIn } from "./support/standIn.mjs";

const standIn = useStandIn({ fixtures: ["default", "cards"] });

// Environment 9 (Ana owns it) with its columns 91 and 92; in environment 10 Ana may only comment.
const CARD_UUID = "aaaaaaaa-0000-4000-8000-000000000001";
const COLUMN_UUID = "bbbbbbbb-0000-4000-8000-000000000001";
const newCard = (fields = {}) => ({ uuid: CARD_UUID, title: "Novo", pipeline_id: 91, environment_id: 9, ...fields });
const newColumn = (fields = {}) => ({ uuid: COLUMN_UUID, name: "Nova", environment_id: 9, color: "#000000", ...fields });
const records = async () => (await standIn.control("GET", "/cards/records")).body;
const addFault = (fault) => standIn.control("POST", "/faults", fault);

async function syncSince(seq) {
  const { body } = await standIn.call("GET", `/sync?seq=${seq}`);
  return body.data;
}

function commentForm(uuid, text = "Olá") {
  const form = new FormData();
  form.append("comment", text);
  form.append("name_user", "Ana");
  form.append("mentions[]", JSON.stringify({ id: 21 }));
  form.append("uuid", uuid);
  return form;
}

describe("card changes", () => {
  it("creates a card in a column named by uuid, records it and its link, and answers the sequence", async () => {
    const seq = (await syncSince(0)).seq;
    await standIn.call("POST", "/pipeline", { body: newColumn() });
    const created = await standIn.call("POST", "/card", { body: newCard({ pipeline_id: COLUMN_UUID }) });
    expect(created.status).toBe(201);
    expect(created.body.card).toMatchObject({ uuid: CARD_UUID, title: "Novo", card_pivots: [{ environment_id: 9 }] });
    const changes = await syncSince(seq);
    expect(created.body.seq).toBe(changes.seq);
    expect(changes.resources.cards.upserted.map((card) => card.uuid)).toEqual([CARD_UUID]);
    expect(changes.resources.card_pivots.upserted).toEqual([expect.objectContaining({ card_id: created.body.card.id })]);
    expect(changes.resources.pipelines.upserted.map((column) => column.uuid)).toEqual([COLUMN_UUID]);
  });

  it.each([
    ["a repeated uuid", [newCard()], newCard({ title: "Outro" }), 409, (body) => expect(body.data.card).toMatchObject({ uuid: CARD_UUID, title: "Novo", deleted_at: null })],
    ["a column uuid not created yet", [], newCard({ pipeline_id: COLUMN_UUID }), 404, () => undefined],
    ["an unknown column id", [], newCard({ pipeline_id: 999 }), 404, () => undefined],
    ["a column Ana may not edit in", [], newCard({ pipeline_id: 101 }), 403, () => undefined],
    ["no title", [], newCard({ title: " " }), 422, () => undefined],
    ["no column", [], newCard({ pipeline_id: undefined }), 422, () => undefined],
  ])("answers %s with %i", async (_case, before, body, status, check) => {
    for (const earlier of before) await standIn.call("POST", "/card", { body: earlier });
    const answer = await standIn.call("POST", "/card", { body });
    expect(answer.status).toBe(status);
    check(answer.body);
  });

  it("answers a trashed card's repeat with its deletion, and unknown cards with 404", async () => {
    const { card } = (await standIn.call("POST", "/card", { body: newCard() })).body;
    expect((await standIn.call("DELETE", `/card/${card.id}?destroy=false`)).status).toBe(200);
    const repeat = await standIn.call("POST", "/card", { body: newCard() });
    expect(repeat.status).toBe(409);
    expect(repeat.body.data.card.deleted_at).toEqual(expect.any(String));
    expect((await standIn.call("PATCH", `/card/${card.id}`, { body: { title: "x" } })).status).toBe(404);
    expect((await standIn.call("DELETE", "/card/999999")).status).toBe(404);
  });

  it.each([
    ["with its subtasks", true, (trashed, cards) => expect([trashed.map((card) => card.id).sort(), cards.some((card) => card.id === 503)]).toEqual([[501, 503], false])],
    ["handing its subtasks on", false, (trashed, cards) => expect([trashed.map((card) => card.id), cards.find((card) => card.id === 503)?.parent_card_id]).toEqual([[501], null])],
  ])("deletes a card into the trash %s, marked deleted_at", async (_case, destroy, check) => {
    expect((await standIn.call("DELETE", `/card/501?destroy=${destroy}`)).status).toBe(200);
    const { cards, trash } = await records();
    expect(trash.cards.every((card) => typeof card.deleted_at === "string")).toBe(true);
    check(trash.cards, cards);
    expect((await standIn.call("GET", "/card/7a8b9c0d-1e2f-4a3b-8c5d-6e7f8091a2b3")).body.card.deleted_at).toEqual(expect.any(String));
  });

  it("updates the given fields, moves the link with the column, and refuses finishing with open children", async () => {
    const updated = await standIn.call("PATCH", "/card/501", { body: { title: "Proposta nova", pipeline_id: 92 } });
    expect(updated.body.card).toMatchObject({ title: "Proposta nova", priority: "Alta", card_pivots: [{ pipeline_id: 92 }] });
    expect(updated.body.seq).toEqual(expect.any(Number));
    const { cards } = await records();
    expect(cards.find((card) => card.id === 501).history.at(-1)).toMatchObject({ field: "title", value: "Proposta nova" });
    const refused = await standIn.call("PUT", "/card/finish", { body: { card_id: 501, finished_at: "2025-01-01T00:00:00Z", started_at: null } });
    expect(refused.status).toBe(422);
    expect(refused.body).toMatchObject({ error: "pending_items", pending: { subtasks: { total: 1, data: [{ id: 503 }] }, checklists: { total: 0 } } });
    const { card } = (await standIn.call("POST", "/card", { body: newCard() })).body;
    const finished = await standIn.call("PUT", "/card/finish", { body: { card_id: card.id, finished_at: "2025-01-01T00:00:00Z", started_at: null } });
    expect(finished.body.card.finished_at).toBe("2025-01-01T00:00:00Z");
  });

  it("lists open items at every depth, finishes them all at once, then lets the card finish", async () => {
    const subtask = (n, title, parent, fields = {}) =>
      standIn.call("POST", "/card", { body: newCard({ uuid: `aaaaaaaa-0000-4000-8000-00000000010${n}`, title, parent_card_id: parent, ...fields }) });
    const nested = (await subtask(1, "Detalhe", 503)).body.card;
    await subtask(2, "Item", 501, { checklist: 1 });
    const finish = () => standIn.call("PUT", "/card/finish", { body: { card_id: 501, finished_at: "2025-01-01 10:00:00", started_at: null } });
    const refused = await finish();
    expect(refused.body.pending.subtasks).toMatchObject({ total: 2, data: [{ id: 503, depth: 1 }, { id: nested.id, depth: 2 }] });
    expect(refused.body.pending.checklists).toMatchObject({ total: 1, data: [{ title: "Item", depth: 1 }] });
    expect((await standIn.call("POST", "/card/501/finish-all-pending", { token: "fixture-token-caio" })).status).toBe(403);
    const concluded = await standIn.call("POST", "/card/501/finish-all-pending");
    expect(concluded.body).toMatchObject({ message: expect.any(String), seq: expect.any(Number) });
    const { cards } = await records();
    expect(cards.filter((card) => card.parent_card_id === 501 || card.parent_card_id === 503).every((card) => card.finished_at)).toBe(true);
    expect((await finish()).body.card.finished_at).toBe("2025-01-01 10:00:00");
  });

  it.each([
    ["the priority", "PUT", "/card/priority", { card_id: 501, priority: "Baixa" }, (card) => expect(card.priority).toBe("Baixa")],
    ["the content", "PUT", "/card/content", { card_id: 501, content: "[]" }, (card) => expect(card.content).toBe("[]")],
    ["the due dates", "PUT", "/card/501/subtask/update-dates", { due_start: "2026-01-01", due_end: "2026-01-02" }, (card) => expect(card).toMatchObject({ due_start: "2026-01-01", due_end: "2026-01-02" })],
    ["a responsible", "POST", "/responsablecard", { card_id: 501, user_id: 1, role: "view" }, (card) => expect(card.responsable).toContainEqual({ user_id: 1, role: "view" })],
    ["a tag it holds already, once", "POST", "/label-card-active", { card_id: 501, label_card_id: 31, active: 1 }, (card) => expect(card.label_cards_active).toEqual([{ id: 901, label_card_id: 31 }])],
  ])("sets %s, recorded for /sync", async (_case, method, path, body, check) => {
    const seq = (await syncSince(0)).seq;
    const answer = await standIn.call(method, path, { body });
    expect(answer.status).toBe(200);
    expect(answer.body.seq).toBe((await syncSince(seq)).seq);
    check((await records()).cards.find((card) => card.id === 501));
  });

  it.each([
    ["an unknown responsible", "/responsablecard/501/user/77"],
    ["an unknown tag assignment", "/label-card-active/424242"],
  ])("answers the removal of %s with 404, and removes what is there", async (_case, path) => {
    expect((await standIn.call("DELETE", path)).status).toBe(404);
    await standIn.call("POST", "/responsablecard", { body: { card_id: 501, user_id: 1 } });
    expect((await standIn.call("DELETE", "/responsablecard/501/user/1")).status).toBe(200);
    expect((await standIn.call("DELETE", "/label-card-active/901")).status).toBe(200);
    const card = (await records()).cards.find((held) => held.id === 501);
    expect(card.label_cards_active).toEqual([]);
  });

  it("creates a comment once per uuid from its form, answering a repeat with 409 and the comment", async () => {
    const uuid = "cccccccc-0000-4000-8000-000000000001";
    const first = await standIn.call("POST", "/cards/501/comments", { body: commentForm(uuid) });
    expect(first.status).toBe(201);
    expect(first.body.data).toMatchObject({ uuid, comment: "Olá", mentions: [{ id: 21 }] });
    const repeat = await standIn.call("POST", "/cards/501/comments", { body: commentForm(uuid, "de novo") });
    expect(repeat).toMatchObject({ status: 409, body: { data: { id: first.body.data.id, comment: "Olá" } } });
    const { cards } = await records();
    expect(cards.find((card) => card.id === 501).comments.filter((comment) => comment.uuid === uuid)).toHaveLength(1);
  });
});

describe("column changes", () => {
  it("creates, renames, reorders, hides and deletes a column by id or uuid, each recorded", async () => {
    const { pipeline } = (await standIn.call("POST", "/pipeline", { body: newColumn() })).body;
    expect(pipeline).toMatchObject({ uuid: COLUMN_UUID, environment_id: 9, sort: 3, hide: 0 });
    const seq = (await syncSince(0)).seq;
    await standIn.call("PUT", `/pipeline/${COLUMN_UUID}`, { body: { name: "Renomeada" } });
    await standIn.call("POST", `/pipeline/order/${pipeline.id}`, { body: { sort: 1 } });
    const hidden = await standIn.call("PUT", `/pipeline/hide/${pipeline.id}`, { body: { hide: true } });
    expect(hidden.body.pipeline).toMatchObject({ name: "Renomeada", sort: 1, hide: 1 });
    // The new column goes between 91 (numbered again to 0) and 92 (still 2).
    const upserted = (await syncSince(seq)).resources.pipelines.upserted;
    expect(Object.fromEntries(upserted.map((column) => [column.id, column.sort]))).toEqual({ 91: 0, [pipeline.id]: 1 });
    expect(upserted.find((column) => column.id === pipeline.id)).toMatchObject({ name: "Renomeada", hide: 1 });
    expect((await standIn.call("DELETE", `/pipeline/${pipeline.id}`)).status).toBe(200);
    expect((await syncSince(seq)).resources.pipelines.deleted).toEqual([pipeline.id]);
    const repeat = await standIn.call("POST", "/pipeline", { body: newColumn() });
    expect(repeat.status).toBe(409);
    expect(repeat.body.pipeline).toMatchObject({ id: pipeline.id, deleted_at: expect.any(String) });
    expect((await standIn.call("DELETE", `/pipeline/${pipeline.id}`)).status).toBe(404);
    expect((await standIn.call("PUT", `/pipeline/${pipeline.id}/restore`, { body: {} })).status).toBe(200);
    expect((await records()).columns.find((column) => column.id === pipeline.id)).toMatchObject({ uuid: COLUMN_UUID, deleted_at: null });
    expect((await standIn.call("PUT", `/pipeline/${pipeline.id}/restore`, { body: {} })).status).toBe(404);
  });

  it("refuses to delete a column holding leads, and every column change without complete access", async () => {
    standIn.state.cardStore.columns.get(91).has_leads = true;
    expect((await standIn.call("DELETE", "/pipeline/91")).status).toBe(422);
    const vendas = [...standIn.state.environments.values()].find((environment) => environment.id === 9);
    vendas.roles = { 1: "edit" };
    const refused = [
      await standIn.call("POST", "/pipeline", { body: newColumn() }),
      await standIn.call("PUT", "/pipeline/92", { body: { name: "Outra" } }),
      await standIn.call("POST", "/pipeline/order/92", { body: { sort: 0 } }),
      await standIn.call("PUT", "/pipeline/hide/92", { body: { hide: 1 } }),
      await standIn.call("DELETE", "/pipeline/92"),
    ];
    expect(refused.map((answer) => answer.status)).toEqual([403, 403, 403, 403, 403]);
  });

  it.each([
    ["no name", newColumn({ name: "" }), 422],
    ["no environment", newColumn({ environment_id: undefined }), 422],
    ["an unknown environment", newColumn({ environment_id: 999 }), 404],
    ["an environment Ana may only comment in", newColumn({ environment_id: 10 }), 403],
  ])("refuses a create with %s", async (_case, body, status) => {
    expect((await standIn.call("POST", "/pipeline", { body })).status).toBe(status);
  });
});

describe("connection faults", () => {
  it.each([
    ["before", 0],
    ["after", 1],
  ])("cut %s the change: the request fails without an answer, and the change is made %i times", async (cut, made) => {
    await addFault({ method: "POST", path: "/api/card", cut });
    await expect(standIn.call("POST", "/card", { body: newCard() })).rejects.toThrow();
    const { cards } = await records();
    expect(cards.filter((card) => card.uuid === CARD_UUID)).toHaveLength(made);
  });

  it("hits requests by a seeded chance, the same ones for the same seed", async () => {
    const hits = async () => {
      await standIn.control("DELETE", "/faults");
      await addFault({ method: "GET", path: "/api/auth/me", status: 500, chance: 0.5, seed: 7, times: 1000 });
      const statuses = [];
      for (let turn = 0; turn < 12; turn += 1) statuses.push((await standIn.call("GET", "/auth/me")).status);
      return statuses;
    };
    const first = await hits();
    expect(first).toContain(500);
    expect(first).toContain(200);
    expect(await hits()).toEqual(first);
  });
});

describe("private tasks and recurrences", () => {
  const privateCard = (fields = {}) => ({ title: "Pessoal", description: null, sort: 0, priority: "", date: "2026-05-12", enterprise_id: 3, ...fields });

  it("creates a private task of Ana, with a chosen responsible and role, that Ana and the responsible may see", async () => {
    const mine = await standIn.call("POST", "/card/create-private-card", { body: privateCard() });
    expect(mine.status).toBe(201);
    expect(mine.body.card).toMatchObject({ title: "Pessoal", user_id: 1, private: true, card_pivots: [], responsable: [], due_start: "2026-05-12" });
    const shared = await standIn.call("POST", "/card/create-private-card", { body: privateCard({ user_id: 21, role: "comment" }) });
    expect(shared.body.card.responsable).toEqual([{ user_id: 21, role: "comment" }]);
    expect((await standIn.call("GET", `/card/${shared.body.card.uuid}`)).status).toBe(200);
  });

  it.each([
    ["a blank title", privateCard({ title: "  " }), 422],
    ["an enterprise Ana is no member of", privateCard({ enterprise_id: 5 }), 403],
    ["an unknown responsible", privateCard({ user_id: 999 }), 422],
    ["an unknown role", privateCard({ user_id: 21, role: "owner" }), 422],
  ])("refuses a private task with %s", async (_case, body, status) => {
    expect((await standIn.call("POST", "/card/create-private-card", { body })).status).toBe(status);
  });

  it("keeps a card's recurrence and refuses it where Ana may not edit", async () => {
    const { card } = (await standIn.call("POST", "/card", { body: newCard() })).body;
    const config = { card_type: "card", card_id: card.id, frequency: "weekly", interval: 1, quantity: 1, time: "09:00", week_days: [1, 3], environment_id: 9, pipeline_id: 91, time_zone: "America/Sao_Paulo" };
    const saved = await standIn.call("PUT", "/card/recurrent/config", { body: config });
    expect(saved).toMatchObject({ status: 200, body: config });
    const kept = (await records()).cards.find((held) => held.id === card.id);
    expect(kept).toMatchObject({ recurrent: true, recurrent_info: { type: { frequency: "weekly", week_days: [1, 3] }, pipeline_id: 91, created_by: 1 } });
    expect((await standIn.call("PUT", "/card/recurrent/config", { body: { ...config, card_id: 502 } })).status).toBe(403);
    expect((await standIn.call("PUT", "/card/recurrent/config", { body: { ...config, interval: 0 } })).status).toBe(422);
  });
});
