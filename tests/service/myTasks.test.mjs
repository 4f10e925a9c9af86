import { describe, expect, it } from "vitest";
import { useStandIn } from "./support/standIn.mjs";

// Ana (1) is made responsible for 501 (due long ago) and 503 (no due date) in Vendas; she sees the private tasks 601 (hers) and 602 (Caio's, hers to do).
const pivot = (id, card) => ({ id, card_id: card, environment_id: 9, pipeline_id: 91, default_environment: 9 });
const ASSIGNED = {
  cards: [
    { id: 501, uuid: "7a8b9c0d-1e2f-4a3b-8c5d-6e7f8091a2b3", title: "Proposta comercial", user_id: 1, due_start: "2020-01-01 10:00:00", responsable: [{ user_id: 1 }], card_pivots: [pivot(801, 501)] },
    { id: 503, uuid: "9c0d1e2f-3a4b-4c5d-8e7f-8091a2b3c4d5", title: "Revisar proposta", user_id: 1, responsable: [{ user_id: 1 }], card_pivots: [pivot(804, 503)] },
  ],
};
const standIn = useStandIn({ fixtures: ["default", "cards"] });

const list = async (filters) => (await standIn.call("GET", `/card/inbox-subtask?user_id=1&enterprise_id=3&page=1&completed=all&filter_by=all${filters}`)).body;
const ids = (answer) => answer.tasks.data.map((row) => row.card.id);

describe("the user's task list", () => {
  it.each([
    ["", [602, 601, 503, 501], 4],
    ["&private_tasks=private", [602, 601], 2],
    ["&private_tasks=public", [503, 501], 2],
    ["&expired=yes", [501], 1],
    ["&expired=no", [602, 601, 503], 3],
    ["&upcoming=no", [602, 601, 503], 3],
  ])("filters by %j", async (filters, expected, open) => {
    await standIn.control("POST", "/fixtures", ASSIGNED);
    const answer = await list(filters);
    expect(ids(answer)).toEqual(expected);
    expect(answer.not_completed_count).toBe(open);
    expect(answer.tasks).toMatchObject({ current_page: 1, next_page_url: null });
  });

  it("refuses another user's list", async () => {
    expect((await standIn.call("GET", "/card/inbox-subtask?user_id=21&enterprise_id=3")).status).toBe(403);
  });
});
