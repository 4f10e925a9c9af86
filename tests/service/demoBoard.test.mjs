import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startService } from "./server.mjs";
import { ANA_TOKEN } from "./support/standIn.mjs";

let service;
beforeAll(async () => {
  service = await startService({ demo: true });
});
afterAll(() => service?.close());

const get = async (path) => (await fetch(`${service.apiUrl}/api${path}`, { headers: { Authorization: `Bearer ${ANA_TOKEN}` } })).json();

describe("the demonstration environment", () => {
  it("shows Ana a board of a few hundred dressed cards over several columns, due in the coming weeks, after a reset too", async () => {
    await fetch(`${service.apiUrl}/__standin/reset`, { method: "POST" });
    const board = await get("/environment/90/board?per_page=500");
    expect(board.pipelines).toHaveLength(6);
    const cards = board.pipelines.flatMap((column) => column.cards.data.map((item) => item.card)).filter((card) => card.parent_card_id === null);
    expect(cards).toHaveLength(240);
    const today = Date.parse(new Date().toISOString().slice(0, 10));
    for (const card of cards) {
      const due = Date.parse(card.due_start.slice(0, 10));
      expect(due >= today && due < today + 42 * 86_400_000).toBe(true);
      expect({ comments: card.comments_count, subtasks: card.subtasks_count, values: service.state.cardStore.cards.get(card.id).content_inputs.length, responsible: card.responsable.length }).toEqual({
        comments: 2,
        subtasks: 1,
        values: 3,
        responsible: 1,
      });
    }
    expect(cards.filter((card) => card.label_cards_active.length > 0).length).toBe(200);
    // the default fixture's environment is there beside it
    expect((await fetch(`${service.apiUrl}/api/environment/9/board`, { headers: { Authorization: `Bearer ${ANA_TOKEN}` } })).status).toBe(200);
  });
});
