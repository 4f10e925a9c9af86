import { describe, expect, it } from "vitest";
import { ACME, BETA, GAMA, useStandIn } from "./support/standIn.mjs";

const standIn = useStandIn({ fixtures: ["default", "home"] });
const { call, control } = standIn;

const summary = async (enterprise, userId = 1) => call("GET", `/dashboard/info?enterprise_uuid=${enterprise}&user_id=${userId}`);

function localDay(offset) {
  const now = new Date();
  const day = new Date(now.getFullYear(), now.getMonth(), now.getDate() + offset);
  const pad = (value) => String(value).padStart(2, "0");
  return `${day.getFullYear()}-${pad(day.getMonth() + 1)}-${pad(day.getDate())}`;
}

const place = (id, column = 311) => [{ id: id * 10, card_id: id, environment_id: 31, pipeline_id: column, default_environment: 31, sort_card: 0 }];

describe("the dashboard summary", () => {
  it("counts each enterprise's open cards of the user as pending or in progress", async () => {
    const acme = (await summary(ACME)).body.data;
    const beta = (await summary(BETA)).body.data;
    expect([acme.pending_cards, acme.progress_cards, beta.pending_cards, beta.progress_cards]).toEqual([2, 1, 1, 3]);
    expect(beta.priorities.map((card) => card.title)).toEqual(["Atualizar servidor"]);
    expect(beta.priorities[0]).toMatchObject({
      environment: { id: 41, name: "Operações", color: "#10B981" },
      pipeline: { name: "Backlog" },
      card_pivots: [{ environment: { id: 41, user_permission: { role_environment: "owner" } } }],
    });
  });

  it("lists the week's meetings, today's agenda and the priorities in order", async () => {
    await control("POST", "/fixtures", {
      cards: [
        { id: 9001, uuid: "m-1", title: "Reunião hoje", user_id: 1, meeting: true, due_start: `${localDay(0)} 15:00:00`, card_pivots: place(9001) },
        { id: 9002, uuid: "m-2", title: "Reunião em seis dias", user_id: 1, meeting: true, due_start: `${localDay(6)} 09:00:00`, card_pivots: place(9002) },
        { id: 9003, uuid: "m-3", title: "Reunião distante", user_id: 1, meeting: true, due_start: `${localDay(7)} 09:00:00`, card_pivots: place(9003) },
        { id: 9004, uuid: "a-1", title: "Atrasada", user_id: 1, due_start: `${localDay(-2)} 09:00:00`, priority: "Urgente", card_pivots: place(9004) },
        { id: 9005, uuid: "a-2", title: "Feita hoje", user_id: 1, due_start: `${localDay(-1)} 09:00:00`, finished_at: `${localDay(0)} 08:00:00`, card_pivots: place(9005) },
        { id: 9006, uuid: "a-3", title: "Amanhã", user_id: 1, due_start: `${localDay(1)} 09:00:00`, card_pivots: place(9006) },
        { id: 9007, uuid: "p-1", title: "De outra pessoa", user_id: 7, due_start: `${localDay(0)} 09:00:00`, card_pivots: place(9007) },
        { id: 9008, uuid: "p-2", title: "Privada", user_id: 1, private: true, enterprise_id: 3, due_start: `${localDay(0)} 10:00:00` },
      ],
    });
    const data = (await summary(ACME)).body.data;
    expect(data.meets.map((card) => card.title)).toEqual(["Reunião hoje", "Reunião em seis dias"]);
    expect(data.agenda.map((card) => card.title)).toEqual(["Atrasada", "Feita hoje", "Privada"]);
    expect(data.agenda[2]).toMatchObject({ is_private: true, private: true, environment: null });
    expect(data.priorities.map((card) => card.title)).toEqual(["Atrasada", "Enviar proposta"]);
  });

  it("adds up the unread messages of the enterprise's chats and hands over the stored task style", async () => {
    await control("POST", "/fixtures", { chats: { [ACME]: { chats: [{ id: 71, unread_messages: 3 }, { id: 72, unread_messages: 2 }, { id: 73, unread_messages: 9, members: [2] }] } } });
    await call("PUT", "/enterprise/preferences", { enterprise: ACME, body: { my_tasks_style: { layout: "board" } } });
    expect((await summary(ACME)).body.data).toMatchObject({ unread_messages: 5, my_tasks_style: { layout: "board" } });
    expect((await summary(BETA)).body.data).not.toHaveProperty("my_tasks_style");
  });

  it.each([
    ["an enterprise the user is not a member of", GAMA, 1, 403],
    ["another user", ACME, 2, 403],
    ["an unknown enterprise", "0f0f0f0f-0000-4000-8000-000000000000", 1, 404],
  ])("refuses %s", async (_case, enterprise, userId, status) => {
    expect((await summary(enterprise, userId)).status).toBe(status);
  });
});
