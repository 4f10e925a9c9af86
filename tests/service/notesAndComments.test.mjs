import { describe, expect, it } from "vitest";
import { useStandIn } from "./support/standIn.mjs";

const standIn = useStandIn({ fixtures: ["default", "cards"] });

// Card 501 is Ana's, in Vendas; Caio (21) is no member there. Card 502 is shared with Suporte, where Ana may comment.
const CAIO = "fixture-token-caio";
const cardOf = async (id) => (await standIn.control("GET", "/cards/records")).body.cards.find((card) => card.id === id);
const seqNow = async () => (await standIn.call("GET", "/sync?seq=0")).body.data.seq;

function form(fields) {
  const body = new FormData();
  for (const [name, value] of fields) body.append(name, value);
  return body;
}

describe("card notes", () => {
  it("creates, updates and deletes a card's note, counting them on the card, each recorded for /sync", async () => {
    const seq = await seqNow();
    const created = await standIn.call("POST", "/note/card", { body: { title: "Ata", description: "d", tag: null, enterprise_id: 3, status: 1, card_id: 501 } });
    expect(created).toMatchObject({ status: 201, body: { data: { card_id: 501, title: "Ata", version: 1 } } });
    expect((await cardOf(501)).notes_count).toBe(1);
    expect(created.body.seq).toBe((await standIn.call("GET", `/sync?seq=${seq}`)).body.data.seq);
    const { id } = created.body.data;
    const updated = await standIn.call("POST", `/note/${id}/update/card`, { body: { title: "Ata 2", description: "e", card_id: 501, base_version: 1 } });
    expect(updated.body.data).toMatchObject({ title: "Ata 2", description: "e", version: 2 });
    expect((await standIn.call("GET", "/note/card?card_id=501")).body.data).toEqual([updated.body.data]);
    expect((await standIn.call("DELETE", `/note/${id}`)).status).toBe(200);
    expect((await cardOf(501)).notes_count).toBe(0);
    expect((await standIn.call("DELETE", `/note/${id}`)).status).toBe(404);
  });

  it("answers an update over an older version with the version conflict and the note as it is", async () => {
    const { id } = (await standIn.call("POST", "/note/card", { body: { title: "Ata", description: "d", card_id: 501 } })).body.data;
    await standIn.call("POST", `/note/${id}/update/card`, { body: { title: "Nova", description: "n", card_id: 501, base_version: 1 } });
    const stale = await standIn.call("POST", `/note/${id}/update/card`, { body: { title: "Velha", description: "v", card_id: 501, base_version: 1 } });
    expect(stale).toMatchObject({ status: 409, body: { error: "version_conflict", title: "Nova", description: "n", version: 2, edited_by: { id: 1 } } });
  });

  it.each([
    ["a note on an unknown card", "POST", "/note/card", { title: "x", card_id: 999 }, undefined, 404],
    ["a note on a card Ana may only comment on", "POST", "/note/card", { title: "x", card_id: 502 }, undefined, 403],
    ["a note without a title", "POST", "/note/card", { card_id: 501 }, undefined, 422],
    ["an unknown note", "POST", "/note/424242/update/card", { title: "x", card_id: 501 }, undefined, 404],
    ["a note of another's card", "POST", "/note/card", { title: "x", card_id: 501 }, CAIO, 403],
  ])("refuses %s", async (_case, method, path, body, token, status) => {
    expect((await standIn.call(method, path, { body, ...(token ? { token } : {}) })).status).toBe(status);
  });
});

describe("comment edit and delete", () => {
  async function comment(cardId = 502) {
    const created = await standIn.call("POST", `/cards/${cardId}/comments`, { body: form([["comment", "Olá"], ["uuid", "cccccccc-0000-4000-8000-000000000009"]]) });
    return created.body.data;
  }

  it("edits the author's comment from its form and deletes it, each recorded for /sync", async () => {
    const { id } = await comment();
    const seq = await seqNow();
    const edited = await standIn.call("POST", `/comments/${id}?_method=PUT`, { body: form([["comment", "Editado"], ["mentions[]", '{"id":21}'], ["delete_attachments[]", "5"]]) });
    expect(edited.body.data).toMatchObject({ id, comment: "Editado", mentions: [{ id: 21 }] });
    expect(edited.body.seq).toBe((await standIn.call("GET", `/sync?seq=${seq}`)).body.data.seq);
    expect((await standIn.call("DELETE", `/comments/${id}`)).status).toBe(200);
    expect(await cardOf(502)).toMatchObject({ comments: [], comments_count: 0 });
    expect((await standIn.call("DELETE", `/comments/${id}`)).status).toBe(404);
  });

  it("refuses another user's comment, an empty edit and an edit without _method", async () => {
    const { id } = await comment();
    expect((await standIn.call("DELETE", `/comments/${id}`, { token: CAIO })).status).toBe(403);
    expect((await standIn.call("POST", `/comments/${id}?_method=PUT`, { body: form([["comment", "Meu"]]), token: CAIO })).status).toBe(403);
    expect((await standIn.call("POST", `/comments/${id}?_method=PUT`, { body: form([["comment", " "]]) })).status).toBe(422);
    expect((await standIn.call("POST", `/comments/${id}`, { body: form([["comment", "x"]]) })).status).toBe(405);
  });
});
