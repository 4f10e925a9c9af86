import { describe, expect, it } from "vitest";
import { CARD_ACTIONS, mayActOnCard } from "./lib/cardAccess.mjs";
import { createState, loadFixture } from "./lib/state.mjs";
import { useStandIn } from "./support/standIn.mjs";

const CAIO_TOKEN = "fixture-token-caio";
const PROPOSTA = "7a8b9c0d-1e2f-4a3b-8c5d-6e7f8091a2b3";
const CONTRATO = "8b9c0d1e-2f3a-4b4c-9d6e-7f8091a2b3c4";
const REVISAR = "9c0d1e2f-3a4b-4c5d-8e7f-8091a2b3c4d5";
const INTERNO = "0d1e2f3a-4b5c-4d6e-9f80-91a2b3c4d5e6";
const LISTA = "1e2f3a4b-5c6d-4e7f-8091-a2b3c4d5e6f7";
const IDEIAS = "2f3a4b5c-6d7e-4f80-91a2-b3c4d5e6f708";

describe("the card access rule", () => {
  const USER = 2;
  const rightsOf = (card, environments = []) => {
    const state = createState();
    loadFixture(state, { environments, cards: [{ id: 1, uuid: "c1", ...card }] });
    return CARD_ACTIONS.filter((action) => mayActOnCard(state, state.cardStore.cards.get(1), USER, action));
  };
  const privateTask = (fields) => ({ private: true, user_id: 9, ...fields });
  const inEnvironments = (...environments) => [
    { card_pivots: environments.map((environment, index) => ({ id: index + 1, environment_id: environment.id })) },
    environments,
  ];
  const environment = (id, role, members = [USER]) => ({ id, uuid: `e${id}`, name: `E${id}`, members, ...(role ? { roles: { [USER]: role } } : {}) });

  it.each([
    ["the creator of a private task", [privateTask({ user_id: USER })], CARD_ACTIONS],
    ["a responsible with edit_content", [privateTask({ responsable: [{ user_id: USER, role: "edit_content" }] })], CARD_ACTIONS],
    ["a responsible with comment", [privateTask({ responsable: [{ user_id: USER, role: "comment" }] })], ["view", "comment"]],
    ["a responsible with view", [privateTask({ responsable: [{ user_id: USER, role: "view" }] })], ["view"]],
    ["a responsible with an unknown role", [privateTask({ responsable: [{ user_id: USER, role: "chefe" }] })], ["view"]],
    ["a responsible without a role", [privateTask({ responsable: [{ user_id: USER, role: null }] })], CARD_ACTIONS],
    ["a user with no entry on a private task", [privateTask({ responsable: [{ user_id: 3 }] })], []],
    ["a non-member", inEnvironments(environment(5, null, [3])), []],
    ["a member without a role (owner)", inEnvironments(environment(5)), CARD_ACTIONS],
    ["complete_access", inEnvironments(environment(5, "complete_access")), CARD_ACTIONS],
    ["edit", inEnvironments(environment(5, "edit")), ["view", "comment", "edit"]],
    ["comment", inEnvironments(environment(5, "comment")), ["view", "comment"]],
    ["view", inEnvironments(environment(5, "view")), ["view"]],
    ["the best level among the card's environments", inEnvironments(environment(5, "view"), environment(6, "edit")), ["view", "comment", "edit"]],
    ["a private flag on a card that has places", [{ private: true, user_id: 9, card_pivots: [{ id: 1, environment_id: 5 }] }, [environment(5, "view")]], ["view"]],
  ])("%s", (_name, [card, environments], rights) => {
    expect(rightsOf(card, environments)).toEqual(rights);
  });
});

describe("card routes", () => {
  const standIn = useStandIn({ fixtures: ["default", "cards"] });

  it("answers the detail with every place, the visible ones with the asker's level, and the limits", async () => {
    const { status, body } = await standIn.call("GET", `/card/${PROPOSTA}?include=history,comments&history_limit=3&comments_limit=1`);
    expect(status).toBe(200);
    expect(body.card).toMatchObject({ id: 501, title: "Proposta comercial", label_cards_active: [{ id: 901, label_card: { id: 31, name: "Urgente" } }] });
    expect(body.card.card_pivots_filtered[0]).toMatchObject({ environment: { id: 9, user_permission: { role_environment: "owner" } }, column: { id: 91 } });
    expect(body.environment).toMatchObject({ id: 9, name: "Vendas" });
    expect(body.history.data.map((entry) => entry.id)).toEqual([50105, 50106, 50107]);
    expect(body.history.total_count).toBe(7);
    expect(body.comments.data).toHaveLength(1);
    expect(body.card.history).toBeUndefined();

    const bare = await standIn.call("GET", `/card/${REVISAR}`);
    expect(bare.body).not.toHaveProperty("history");
    expect(bare.body.breadcrumb).toEqual([{ id: 501, uuid: PROPOSTA, title: "Proposta comercial", type: "CARD" }]);
    expect((await standIn.call("GET", `/card/${PROPOSTA}?include=history&history_limit=0`)).status).toBe(422);
  });

  it("shows a shared card's hidden place in card_pivots only, and the role on a private task", async () => {
    const contract = (await standIn.call("GET", `/card/${CONTRATO}`)).body;
    expect(contract.card.card_pivots.map((place) => [place.environment_id, place.environment.user_permission.role_environment])).toEqual([
      [10, "comment"],
      [11, null],
    ]);
    expect(contract.card.card_pivots_filtered.map((place) => place.environment_id)).toEqual([10]);
    expect((await standIn.call("GET", `/card/${LISTA}`, { token: CAIO_TOKEN })).body.card.my_role).toBe("comment");
    expect((await standIn.call("GET", `/card/${LISTA}`)).body.card).not.toHaveProperty("my_role");
    expect((await standIn.call("GET", `/card/${IDEIAS}`)).body.card).not.toHaveProperty("my_role");
  });

  it.each([
    [INTERNO, null, 403],
    ["00000000-0000-4000-8000-000000000000", null, 404],
    [PROPOSTA, CAIO_TOKEN, 403],
    [PROPOSTA, "nobody", 401],
  ])("answers %s to %s with %i", async (uuid, token, status) => {
    expect((await standIn.call("GET", `/card/${uuid}/history`, token ? { token } : {})).status).toBe(status);
  });

  it("lists the creators of the cards the asker may see", async () => {
    const names = (answer) => answer.body.data.map((user) => user.name).sort();
    expect(names(await standIn.call("GET", "/environment/9/card-creators"))).toEqual(["Ana Souza"]);
    expect(names(await standIn.call("GET", "/enterprise/3/card-creators"))).toEqual(["Ana Souza", "Caio Ramos"]);
    expect((await standIn.call("GET", "/environment/11/card-creators")).status).toBe(403);
    expect((await standIn.call("GET", "/enterprise/3/card-creators", { token: CAIO_TOKEN })).status).toBe(403);
  });

  it("runs a bulk delete for a few polls, then completes with what it did and skipped", async () => {
    const start = await standIn.call("POST", "/card/bulk-delete", { body: { card_ids: [501, 502, 999] } });
    expect(start.body.data).toMatchObject({ card_count: 3, status: "running" });
    const id = start.body.data.bulk_action_id;
    expect((await standIn.call("GET", `/bulk-actions/${id}`)).body.data.status).toBe("running");
    const done = (await standIn.call("GET", `/bulk-actions/${id}`)).body.data;
    expect(done).toMatchObject({ id, action: "delete", status: "completed", succeeded: 1, skipped_count: 2 });
    expect(done.skipped).toEqual([{ id: 502, reason: "forbidden" }, { id: 999, reason: "not_found" }]);
    expect(standIn.state.cardStore.cards.get(501).deleted_at).toEqual(expect.any(String));
    expect((await standIn.call("GET", `/bulk-actions/${id}`, { token: CAIO_TOKEN })).status).toBe(404);
  });

  it("fails the next bulk action after the control call, and refuses bad card ids", async () => {
    await standIn.control("POST", "/cards/fail-next-bulk-action");
    const { body } = await standIn.call("PUT", "/card/bulk-priority", { body: { card_ids: [501], priority: "Baixa" } });
    const id = body.data.bulk_action_id;
    await standIn.call("GET", `/bulk-actions/${id}`);
    expect((await standIn.call("GET", `/bulk-actions/${id}`)).body.data).toMatchObject({ status: "failed", error_message: expect.any(String) });
    expect(standIn.state.cardStore.cards.get(501).priority).toBe("Alta");
    expect((await standIn.call("PUT", "/card/bulk-priority", { body: { card_ids: [-1] } })).status).toBe(422);
  });
});
