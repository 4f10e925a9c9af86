import { describe, expect, it } from "vitest";
import { useStandIn } from "./support/standIn.mjs";

const standIn = useStandIn({ fixtures: ["default", "cards"] });

// Card 501 lives in environment 9 (Ana owns it); card 504 in environment 11, where only Caio is.
const PROPOSTA = { id: 501, uuid: "7a8b9c0d-1e2f-4a3b-8c5d-6e7f8091a2b3" };
const VENDAS = "0d1e2f3a-4b5c-4d6e-8f70-8192a3b4c5d6";

describe("what the task details ask of cards", () => {
  it("answers a trashed card with deleted_at, restores it, and deletes it forever", async () => {
    await standIn.call("DELETE", `/card/${PROPOSTA.id}`);
    const trashed = await standIn.call("GET", `/card/${PROPOSTA.uuid}`);
    expect(trashed.status).toBe(200);
    expect(trashed.body.card.deleted_at).toEqual(expect.any(String));

    expect((await standIn.call("POST", "/trash/restore/card", { body: { itens: [PROPOSTA.id] } })).status).toBe(200);
    expect((await standIn.call("GET", `/card/${PROPOSTA.uuid}`)).body.card.deleted_at).toBeNull();

    await standIn.call("DELETE", `/card/${PROPOSTA.id}`);
    expect((await standIn.call("DELETE", "/trash/card", { body: { itens: [PROPOSTA.id] } })).status).toBe(200);
    expect((await standIn.call("GET", `/card/${PROPOSTA.uuid}`)).status).toBe(404);
    expect((await standIn.call("POST", "/trash/restore/card", { body: { itens: [PROPOSTA.id] } })).status).toBe(404);
  });

  it.each([
    ["no ids", { itens: [] }, 422],
    ["a card Ana may not restore", { itens: [504] }, 404],
  ])("refuses a restore with %s", async (_case, body, status) => {
    expect((await standIn.call("POST", "/trash/restore/card", { body })).status).toBe(status);
  });

  it("keeps the layout per user and answers it as the environment's card_painel_size", async () => {
    expect((await standIn.call("PUT", "/environment/preferences", { body: { card_painel_size: "full" } })).status).toBe(200);
    expect((await standIn.call("GET", `/environment/${VENDAS}/uuid`)).body.environment).toMatchObject({ card_painel_size: "full" });
    expect((await standIn.call("PUT", "/environment/preferences", { body: { card_painel_size: "wide" } })).status).toBe(422);
    expect((await standIn.call("GET", `/environment/${VENDAS}/uuid`, { token: "fixture-token-caio" })).status).toBe(403);
  });

  it("makes a template from a card the user may edit, and lists only the numbers of environments the user reaches", async () => {
    const created = await standIn.call("POST", "/card-models", { body: { card_id: PROPOSTA.id, environment_id: 9, name: "Proposta" } });
    expect(created.status).toBe(201);
    expect(created.body.data).toMatchObject({ card_id: PROPOSTA.id, environment_id: 9, name: "Proposta" });
    expect((await standIn.call("POST", "/card-models", { body: { card_id: 504, environment_id: 11, name: "x" } })).status).toBe(403);
    expect((await standIn.call("GET", "/wp/numbers")).body.data).toEqual([expect.objectContaining({ environment_id: 9 })]);
  });
});
