import { beforeEach, describe, expect, it } from "vitest";
import { BRUNO_TOKEN, useStandIn } from "./support/standIn.mjs";

const standIn = useStandIn({ fixtures: ["default", "cards", "settings"] });

// Card 501 (Vendas, Ana's) has the subtask 503. The private task 650 is Ana's, in Acme (Ana and
// Bruno), with Caio allowed to comment and Bruno to view; it holds the tag assignment 951.
const CAIO_TOKEN = "fixture-token-caio";
const PRIVATE = {
  id: 650,
  uuid: "65000000-0000-4000-8000-000000000650",
  title: "Privada",
  user_id: 1,
  private: true,
  enterprise_id: 3,
  responsable: [
    { id: 1, user_id: 21, role: "comment" },
    { id: 2, user_id: 2, role: "view" },
  ],
  label_cards_active: [{ id: 951, label_card_id: 31 }],
};

beforeEach(() => standIn.control("POST", "/fixtures", { cards: [PRIVATE], tags: [{ id: 32, name: "Outro ambiente", color: "#1976d2", environment_id: 10 }] }));

const card = async (id) => (await standIn.control("GET", "/cards/records")).body.cards.find((held) => held.id === id);
const setDates = (id, body) => standIn.call("PUT", `/card/${id}/subtask/update-dates`, { body });

describe("a parent's due date before its subtasks'", () => {
  beforeEach(() => setDates(503, { due_start: "2026-05-25 10:00:00", due_end: "2026-05-25 10:00:00" }));

  it("is refused with 409 and the subtasks that fall due later, changing nothing", async () => {
    const answer = await setDates(501, { due_start: "2026-05-20 00:00:00", due_end: "2026-05-20 23:59:00" });
    expect(answer.status).toBe(409);
    expect(answer.body.data.subtasks).toEqual([{ id: 503, uuid: "9c0d1e2f-3a4b-4c5d-8e7f-8091a2b3c4d5", title: "Revisar proposta", due_start: "2026-05-25 10:00:00" }]);
    expect((await card(501)).due_start ?? null).toBeNull();
  });

  it("with cascade_subtasks moves the subtasks to the new date", async () => {
    const answer = await setDates(501, { due_start: "2026-05-20 00:00:00", due_end: "2026-05-20 23:59:00", cascade_subtasks: true });
    expect(answer.status).toBe(200);
    expect(await card(501)).toMatchObject({ due_start: "2026-05-20 00:00:00", due_end: "2026-05-20 23:59:00" });
    expect(await card(503)).toMatchObject({ due_start: "2026-05-20 00:00:00", due_end: "2026-05-20 23:59:00" });
  });

  it.each([
    ["a later day", "2026-05-26 00:00:00", "2026-05-26 23:59:00"],
    ["the same day up to 23:59", "2026-05-25 00:00:00", "2026-05-25 23:59:00"],
    ["no due date", null, null],
  ])("takes %s without a question", async (_, dueStart, dueEnd) => {
    expect((await setDates(501, { due_start: dueStart, due_end: dueEnd })).status).toBe(200);
    expect((await card(503)).due_start).toBe("2026-05-25 10:00:00");
  });
});

describe("responsibles and tags", () => {
  it.each([
    ["a user outside the card's environment", "POST", "/responsablecard", { card_id: 501, user_id: 21 }],
    ["an unknown user", "POST", "/responsablecard", { card_id: 501, user_id: 77 }],
    ["a user outside the enterprise on a private task", "POST", "/responsablecard", { card_id: 650, user_id: 21 }],
    ["a role outside the three", "POST", "/responsablecard", { card_id: 501, user_id: 1, role: "owner" }],
    ["a role change to none of the three", "PATCH", "/responsablecard/650/user/2", { role: "admin" }],
    ["an unknown tag", "POST", "/label-card-active", { card_id: 501, label_card_id: 4242 }],
    ["a tag of another environment", "POST", "/label-card-active", { card_id: 501, label_card_id: 32 }],
    ["a tag without a name", "POST", "/label-card", { name: " ", color: "#d32f2f", environment_id: 9 }],
  ])("refuse %s with 422", async (_, method, path, body) => {
    expect((await standIn.call(method, path, { body })).status).toBe(422);
  });

  it("changes a private task responsible's role, read back with the card", async () => {
    expect((await standIn.call("PATCH", "/responsablecard/650/user/2", { body: { role: "edit_content" } })).status).toBe(200);
    const { body } = await standIn.call("GET", "/card/get-with-relatition/650");
    expect(body.card.responsable).toContainEqual(expect.objectContaining({ user_id: 2, role: "edit_content", user: expect.objectContaining({ name: "Bruno Lima" }) }));
  });

  it("creates a tag in the environment, lists it and lets it be assigned", async () => {
    const created = await standIn.call("POST", "/label-card", { body: { name: "Fornecedor", color: "#388e3c", environment_id: 9, sort: 0 } });
    expect(created.body.data).toMatchObject({ name: "Fornecedor", color: "#388e3c", environment_id: 9 });
    const { body } = await standIn.call("GET", "/labels-card/9");
    expect(body.tags.map((tag) => tag.name)).toEqual(["Urgente", "Fornecedor"]);
    expect((await standIn.call("POST", "/label-card-active", { body: { card_id: 501, label_card_id: created.body.data.id, active: 1 } })).status).toBe(200);
    expect((await standIn.call("POST", "/label-card", { body: { name: "X", color: "#388e3c", environment_id: 999 } })).body.message).toBe("Environment not found");
  });

  const WRITES = [
    ["POST", "/responsablecard", { card_id: 650, user_id: 1 }],
    ["DELETE", "/responsablecard/650/user/2", undefined],
    ["PATCH", "/responsablecard/650/user/2", { role: "comment" }],
    ["POST", "/label-card-active", { card_id: 650, label_card_id: 31, active: 1 }],
    ["DELETE", "/label-card-active/951", undefined],
    ["PUT", "/card/650/subtask/update-dates", { due_start: "2026-05-20 00:00:00" }],
  ];
  it.each(WRITES.flatMap((write) => [["comment", CAIO_TOKEN, ...write], ["view", BRUNO_TOKEN, ...write]]))(
    "refuse a %s responsible's %s %s with 403",
    async (_, token, method, path, body) => {
      expect((await standIn.call(method, path, { body, token })).status).toBe(403);
    },
  );
});
