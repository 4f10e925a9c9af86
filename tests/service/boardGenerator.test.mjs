import { createHash } from "node:crypto";
import { describe, expect, it } from "vitest";
import { useStandIn } from "./support/standIn.mjs";

const standIn = useStandIn();

const generate = (options) => standIn.control("POST", "/board/generate", { environment_id: 9, ...options });
const store = () => standIn.state.cardStore;
const boardCards = () => [...store().cards.values()].filter((card) => card.card_pivots.some((pivot) => pivot.environment_id === 9));
const topCards = () => boardCards().filter((card) => card.parent_card_id === null);
const days = (text) => Date.parse(`${text.replace(" ", "T")}Z`) / 86_400_000;

describe("the board generator", () => {
  it("gives by default the kanban benchmark's board of 20 columns × 500 bare cards, record for record", async () => {
    const { body: answer } = await generate({ columns: 20, cards: 500 });
    const columns = [...store().columns.values()].filter((column) => column.environment_id === 9);
    const cards = boardCards();
    // the digest of the board the benchmark measured before the generator took options
    const digest = createHash("sha256").update(JSON.stringify({ answer, columns, cards })).digest("hex");
    expect(digest).toBe("e535203d7403cfc1fa0fea2f66530e57f03f2d1d12716187315e4d6c27631693");
    expect(cards[501]).toEqual({
      id: 5502,
      uuid: "gen-card-9-1-1",
      title: "Cartão 2.2",
      description: null,
      user_id: 1,
      parent_card_id: null,
      priority: "Alta",
      finished_at: null,
      started_at: null,
      due_start: null,
      due_end: null,
      created_at: "2026-01-01T17:21:00.000Z",
      updated_at: "2026-01-01T09:00:00.000Z",
      card_pivots: [{ id: 1502, card_id: 5502, environment_id: 9, pipeline_id: 902, default_environment: 9, sort_card: 1 }],
      responsable: [],
      label_cards_active: [],
      history: [],
      comments: [],
    });
  });

  it("dresses every card with the options: tags, responsibles, due dates over the year, field values and rows with their counts", async () => {
    const options = { columns: 3, cards: 10, tags: 4, responsibles: 1, due_from: "2026-03-01", due_days: 365, fields: 3, subtasks: 2, checklist_items: 1, comments: 3 };
    expect((await generate(options)).status).toBe(200);
    const cards = topCards();
    expect(cards).toHaveLength(30);

    const tagIds = new Set([...store().tags.values()].filter((tag) => tag.environment_id === 9).map((tag) => tag.id));
    expect(tagIds.size).toBeGreaterThanOrEqual(4);
    const tagged = cards.filter((card) => card.label_cards_active.length > 0);
    expect(tagged.length).toBe(24); // every fifth card has none
    expect(tagged.every((card) => tagIds.has(card.label_cards_active[0].label_card_id))).toBe(true);
    expect(new Set(tagged.map((card) => card.label_cards_active[0].label_card_id)).size).toBe(4);

    expect(cards.every((card) => card.responsable.length === 1 && card.responsable[0].user_id === 1)).toBe(true);

    const spans = cards.map((card) => ({ start: days(card.due_start) - days("2026-03-01 12:00:00"), length: days(card.due_end) - days(card.due_start) }));
    expect(spans.every(({ start }) => start >= 0 && start < 365)).toBe(true);
    expect(spans.filter(({ length }) => length > 0).length).toBe(10);
    expect(spans.every(({ length }) => length >= 0 && length <= 5)).toBe(true);

    const environment = [...standIn.state.environments.values()].find((candidate) => candidate.id === 9);
    const fields = environment.inputs.slice(-3);
    expect(fields.map((field) => field.type)).toEqual(["text", "number", "select"]);
    for (const card of cards) {
      expect(card.content_inputs.map((value) => value.input_card_id)).toEqual(fields.map((field) => field.id));
      const chosen = card.content_inputs[2];
      expect(fields[2].option_selects.find((option) => option.id === chosen.option_select_id)?.content).toBe(chosen.content);
    }

    const below = (card, checklist) => boardCards().filter((child) => child.parent_card_id === card.id && child.checklist === checklist);
    for (const card of cards) {
      expect({ subtasks: below(card, 0).length, checklist: below(card, 1).length, comments: card.comments.length }).toEqual({ subtasks: 2, checklist: 1, comments: 3 });
      expect({ subtasks: card.subtasks_count, checklist: card.checklist_subtasks_count, comments: card.comments_count }).toEqual({ subtasks: 2, checklist: 1, comments: 3 });
      expect(below(card, 0).every((child) => child.card_pivots[0].pipeline_id === card.card_pivots[0].pipeline_id)).toBe(true);
    }
    const commentIds = cards.flatMap((card) => card.comments.map((comment) => comment.id));
    expect(new Set(commentIds).size).toBe(commentIds.length);
  });

  it("serves the generated rows through the card routes", async () => {
    await generate({ columns: 1, cards: 2, subtasks: 1, comments: 2 });
    const answer = await standIn.call("GET", "/card/gen-card-9-0-1?include=comments");
    expect(answer.status).toBe(200);
    expect(JSON.stringify(answer.body)).toContain("Comentário 2 em Cartão 1.2");
  });

  it.each([
    ["a negative count", { columns: 1, cards: -1 }, 400],
    ["a count that is no whole number", { columns: 1, cards: 2, tags: 1.5 }, 400],
    ["a due start that is no date", { columns: 1, cards: 2, due_from: "soon" }, 400],
    ["no days to spread over", { columns: 1, cards: 2, due_from: "2026-01-01", due_days: 0 }, 400],
    ["an unknown environment", { environment_id: 999, columns: 1, cards: 1 }, 404],
  ])("refuses %s", async (_, options, status) => {
    expect((await generate(options)).status).toBe(status);
  });
});
