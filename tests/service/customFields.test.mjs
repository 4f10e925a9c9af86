import { describe, expect, it } from "vitest";
import { useStandIn } from "./support/standIn.mjs";

const standIn = useStandIn({ fixtures: ["default", "cards"] });

// Ana owns Vendas (9), where card 501 lives; she may only comment in Suporte (10). Caio (21) is no member of Vendas.
const CAIO = "fixture-token-caio";
const PROPOSTA = "7a8b9c0d-1e2f-4a3b-8c5d-6e7f8091a2b3";
const field = (fields = {}) => ({ name: "Fase", type: "select", enterprise_id: 3, sort: 0, hide: 0, environment_id: 9, options: [{ content: "A", color: "#111111" }, { content: "B", color: "#222222" }], ...fields });
const create = async (fields) => (await standIn.call("POST", "/environment/input", { body: field(fields) })).body;
const valuesOf = async (cardId) => (await standIn.control("GET", "/cards/records")).body.cards.find((card) => card.id === cardId).content_inputs;
const seqNow = async () => (await standIn.call("GET", "/sync?seq=0")).body.data.seq;

describe("field definitions", () => {
  it("creates a field with its options, edits, hides and deletes it, and lists the environment's fields", async () => {
    const created = await create();
    expect(created).toMatchObject({ name: "Fase", type: "select", environment_id: 9, view_option: "BOTH", option_selects: [{ content: "A", input_card_id: created.id }, { content: "B" }] });
    await standIn.call("PUT", `/environment/input/${created.id}`, { body: { name: "Etapa", type: "select", enterprise_id: 3 } });
    const hidden = await standIn.call("POST", `/inputs/hidden-input/${created.id}`, { body: { hide: 1, view_option: "CARD" } });
    expect(hidden.body).toMatchObject({ name: "Etapa", hide: 1, view_option: "CARD" });
    expect((await standIn.call("GET", "/inputs/9")).body.inputs.map((input) => input.name)).toEqual(["Etapa"]);
    expect((await standIn.call("DELETE", `/environment/input/${created.id}`)).status).toBe(200);
    expect((await standIn.call("GET", "/inputs/9")).body.inputs).toEqual([]);
  });

  it("adds, renames and removes an option; removing it or its field drops the card values that used it", async () => {
    const { id, option_selects: [first] } = await create();
    const added = await standIn.call("POST", "/option-select", { body: { content: "C", input_card_id: id, color: "#333333" } });
    expect(added).toMatchObject({ status: 201, body: { content: "C", input_card_id: id } });
    expect((await standIn.call("PUT", `/option-select/${added.body.id}`, { body: { content: "Cê", color: "#000" } })).body).toMatchObject({ content: "Cê", color: "#000" });
    await standIn.call("PUT", "/inputs/add-content", { body: { card_id: 501, input_card_id: id, content: "null", option_select_id: first.id } });
    const seq = await seqNow();
    expect((await standIn.call("DELETE", `/option-select/${first.id}`)).status).toBe(200);
    expect(await valuesOf(501)).toEqual([]);
    expect((await standIn.call("GET", `/sync?seq=${seq}`)).body.data.resources.cards.upserted.map((card) => card.id)).toEqual([501]);
  });

  it.each([
    ["a create with an unknown type", "POST", "/environment/input", field({ type: "hologram" }), 422],
    ["a create without a name", "POST", "/environment/input", field({ name: " " }), 422],
    ["a relation without its environment", "POST", "/environment/input", field({ type: "relation" }), 422],
    ["a create in an unknown environment", "POST", "/environment/input", field({ environment_id: 999 }), 404],
    ["a create where Ana may only comment", "POST", "/environment/input", field({ environment_id: 10 }), 403],
    ["an unknown field", "PUT", "/environment/input/999999", { name: "x", type: "text" }, 404],
    ["an unknown field's visibility", "POST", "/inputs/hidden-input/999999", { hide: 1, view_option: "CARD" }, 404],
    ["an option of an unknown field", "POST", "/option-select", { content: "x", input_card_id: 999999 }, 404],
    ["an unknown option", "DELETE", "/option-select/999999", undefined, 404],
  ])("refuses %s", async (_case, method, path, body, status) => {
    expect((await standIn.call(method, path, { body })).status).toBe(status);
  });

  it("refuses a bad view option, an empty option, a field without options, and a user who is not a member", async () => {
    const { id } = await create();
    expect((await standIn.call("POST", `/inputs/hidden-input/${id}`, { body: { hide: 1, view_option: "SOMETIMES" } })).status).toBe(422);
    expect((await standIn.call("POST", "/option-select", { body: { content: "", input_card_id: id } })).status).toBe(422);
    const text = await create({ type: "text", name: "Nota" });
    expect((await standIn.call("POST", "/option-select", { body: { content: "x", input_card_id: text.id } })).status).toBe(422);
    expect((await standIn.call("DELETE", `/environment/input/${id}`, { token: CAIO })).status).toBe(403);
  });
});

describe("card values", () => {
  it("writes a field's one value, rewriting the same row when repeated, recorded for /sync", async () => {
    const { id, option_selects: [, second] } = await create();
    const seq = await seqNow();
    const body = { card_id: 501, input_card_id: id, content: "null", option_select_id: second.id, content_id: 0, currency_code: null, country_code: null };
    const first = await standIn.call("PUT", "/inputs/add-content", { body });
    expect(first.body.data).toMatchObject({ input_card_id: id, option_select_id: second.id, option_select: { content: "B" } });
    expect(first.body.seq).toBe((await standIn.call("GET", `/sync?seq=${seq}`)).body.data.seq);
    await standIn.call("PUT", "/inputs/add-content", { body });
    await standIn.call("PUT", "/inputs/add-content", { body: { ...body, option_select_id: null, content_id: first.body.data.id } });
    expect(await valuesOf(501)).toEqual([expect.objectContaining({ id: first.body.data.id, option_select_id: null })]);
  });

  it.each([
    ["an option of another field", (ids) => ({ option_select_id: ids.otherOption }), 422],
    ["a field of an environment the card is not in", (ids) => ({ input_card_id: ids.foreignField }), 422],
    ["an unknown value row", () => ({ content_id: 424242 }), 404],
    ["no content", () => ({ content: undefined }), 422],
    ["an unknown card", () => ({ card_id: 999 }), 404],
  ])("refuses a value with %s", async (_case, change, status) => {
    const own = await create();
    const other = await create({ name: "Outro" });
    standIn.state.environments.get("1a2b3c4d-5e6f-4a7b-8c9d-0e1f2a3b4c5d").roles["1"] = "owner";
    const foreign = await create({ environment_id: 10, type: "text" });
    const ids = { otherOption: other.option_selects[0].id, foreignField: foreign.id };
    const body = { card_id: 501, input_card_id: own.id, content: "null", ...change(ids) };
    expect((await standIn.call("PUT", "/inputs/add-content", { body })).status).toBe(status);
  });

  it("assigns people once each, from a list or comma-joined ids, and unassigns them", async () => {
    const { id } = await create({ type: "people", name: "Pessoas", options: [] });
    const first = await standIn.call("POST", `/inputs/people/${id}/assign`, { body: { card_id: 501, user_ids: "1" } });
    expect(first.body.data).toEqual([expect.objectContaining({ people_user_id: 1, people_user: expect.objectContaining({ name: "Ana Souza" }) })]);
    await standIn.call("POST", `/inputs/people/${id}/assign`, { body: { card_id: 501, user_ids: [1] } });
    expect(await valuesOf(501)).toHaveLength(1);
    expect((await standIn.call("POST", `/inputs/people/${id}/assign`, { body: { card_id: 501, user_ids: [21] } })).status).toBe(422);
    expect((await standIn.call("DELETE", `/inputs/people/${id}/card/501/user/1`)).status).toBe(200);
    expect((await standIn.call("DELETE", `/inputs/people/${id}/card/501/user/1`)).status).toBe(404);
  });

  it("keeps each voter's own votes in a poll, one option unless it takes many", async () => {
    const poll = await create({ type: "poll", name: "Enquete" });
    const [a, b] = poll.option_selects.map((option) => option.id);
    const vote = (ids) => standIn.call("PUT", `/inputs/poll/${poll.id}/vote`, { body: { card_id: 501, option_select_ids: ids } });
    expect((await vote([a, b])).body.message).toBe("Esta enquete só aceita um voto por pessoa.");
    await vote([a]);
    const results = (await vote([b])).body.data;
    expect(results).toMatchObject({ my_vote: { option_select_ids: [b] }, options: [{ option_select_id: a, votes: 0 }, { option_select_id: b, votes: 1, voters: [{ user_id: 1 }] }] });
    expect((await standIn.call("GET", `/inputs/poll/${poll.id}/results?card_id=501`)).body).toEqual(results);
    await vote([]);
    expect(await valuesOf(501)).toEqual([]);
  });

  it("sets the applied labels to the given options", async () => {
    const label = await create({ type: "label", name: "Rótulos" });
    const [a, b] = label.option_selects.map((option) => option.id);
    const set = (ids) => standIn.call("PUT", `/inputs/label/${label.id}/set`, { body: { card_id: 501, option_select_ids: ids } });
    const kept = (await set([a, b])).body.data.find((row) => row.option_select_id === b);
    expect((await set([b])).body.data).toEqual([kept]);
    expect((await set([424242])).status).toBe(422);
    expect((await standIn.call("PUT", `/inputs/label/${label.id}/set`, { body: { card_id: 501, option_select_ids: [a] }, token: CAIO })).status).toBe(403);
  });
});

describe("file fields", () => {
  const upload = async (name) => {
    const form = new FormData();
    form.append("file", new Blob(["bytes"], { type: "application/pdf" }), name);
    return (await standIn.call("POST", "/inputs/upload-file", { body: form })).body.file;
  };
  const register = (fieldId, file, changes = {}, token) =>
    standIn.call("POST", "/input/upload-data-file", { body: { ...file, input_card_id: fieldId, content_inputs_id: 0, uuid_card: PROPOSTA, file_size_bytes: 5, ...changes }, token });
  const detailFiles = async () => (await standIn.call("GET", `/card/${PROPOSTA}`)).body.files.map((file) => file.name);

  it("keeps the registered files on the field's one row and in the card's detail, and removes them one by one", async () => {
    const { id } = await create({ type: "file", name: "Contrato", options: [] });
    const first = (await register(id, await upload("a.pdf"))).body;
    expect(first).toMatchObject({ upload_files_id: first.file.id, file: { name: "a.pdf", extension: "pdf", size: 5, content_inputs_id: first.content_input.id }, seq: expect.any(Number) });
    const second = (await register(id, await upload("b.pdf"), { content_inputs_id: first.content_input.id })).body;
    expect(await valuesOf(501)).toEqual([expect.objectContaining({ id: first.content_input.id, content: "b.pdf", upload_file: second.file, files: [first.file, second.file] })]);
    expect(await detailFiles()).toEqual(["a.pdf", "b.pdf"]);

    expect((await standIn.call("DELETE", `/inputs/delete-data-file/${second.upload_files_id}`)).status).toBe(200);
    expect(await valuesOf(501)).toEqual([expect.objectContaining({ content: "a.pdf", upload_file: first.file, files: [first.file] })]);
    expect((await standIn.call("DELETE", `/inputs/delete-data-file/${first.upload_files_id}`)).status).toBe(200);
    expect(await valuesOf(501)).toEqual([]);
    expect((await standIn.call("DELETE", `/inputs/delete-data-file/${first.upload_files_id}`)).status).toBe(404);
  });

  it.each([
    ["a path nothing is stored at", () => ({ path: "files/none/a.pdf" }), undefined, 422],
    ["a field that takes no files", (ids) => ({ input_card_id: ids.textField }), undefined, 422],
    ["an unknown value row", () => ({ content_inputs_id: 424242 }), undefined, 404],
    ["someone who may not edit the card", () => ({}), CAIO, 403],
  ])("refuses a registration with %s", async (_case, change, token, status) => {
    const { id } = await create({ type: "file", name: "Contrato", options: [] });
    const textField = (await create({ type: "text", name: "Texto", options: [] })).id;
    expect((await register(id, await upload("a.pdf"), change({ textField }), token)).status).toBe(status);
    expect((await valuesOf(501)) ?? []).toEqual([]);
  });
});
