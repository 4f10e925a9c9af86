import { describe, expect, it } from "vitest";
import { useStandIn } from "./support/standIn.mjs";

const standIn = useStandIn({ fixtures: ["default", "cards"] });

// Vendas (9): Ana is its owner; Financeiro (11): Ana is no member.
const get = async (path) => (await standIn.call("GET", path)).body;
const generate = (columns, cards, environmentId = 9) => standIn.control("POST", "/board/generate", { environment_id: environmentId, columns, cards });
const titles = (page) => page.data.map((item) => item.card.title);
const query = (fields) => new URLSearchParams(Object.entries(fields).map(([name, value]) => [name, typeof value === "object" ? JSON.stringify(value) : String(value)]));

describe("the board and its column pages", () => {
  it("answers the columns in order with their first page, and pages a column by number or by cursor", async () => {
    const { body: made } = await generate(2, 20);
    const board = await get("/environment/9/board?per_page=8&page=1");
    expect(board.pipelines.map((column) => column.name)).toEqual(["Coluna 1", "Coluna 2"]);
    const first = board.pipelines[0].cards;
    expect(first).toMatchObject({ total: 20, current_page: 1, last_page: 3 });
    expect(first.data[0]).toMatchObject({ card_id: expect.any(Number), card_pivot_id: expect.any(Number), pipeline_id: made.columns[0].id, card: { title: "Cartão 1.1" } });

    const column = made.columns[0].id;
    const third = (await get(`/pipeline/cards/${column}?nextPage=3&per_page=8`)).card_pivot;
    expect({ titles: titles(third), current: third.current_page, last: third.last_page }).toEqual({ titles: ["Cartão 1.17", "Cartão 1.18", "Cartão 1.19", "Cartão 1.20"], current: 3, last: 3 });

    const byCursor = (await get(`/pipeline/cards/${column}?nextPage=1&after=o16&per_page=8`)).card_pivot;
    expect(byCursor).toMatchObject({ total: 20, next_cursor: "", has_more: false });
    expect(titles(byCursor)).toEqual(titles(third));
    expect((await get(`/pipeline/cards/${column}?after=o0&per_page=8`)).card_pivot).toMatchObject({ next_cursor: "o8", has_more: true });
  });

  it.each([
    ["search in the title", { search: "1.2" }, ["Cartão 1.2", "Cartão 1.20"]],
    ["newest first", { sortBy: "created_at", order: "desc", per_page: 2 }, ["Cartão 1.20", "Cartão 1.19"]],
    ["a priority", { filters: { priority: ["Urgente"] } }, ["Cartão 1.5", "Cartão 1.10", "Cartão 1.15", "Cartão 1.20"]],
    ["a tag or none", { filters: { tags: ["31"], no_tags: 1 }, per_page: 3 }, ["Cartão 1.1", "Cartão 1.2", "Cartão 1.3"]],
    ["a tag only", { filters: { tags: ["31"] } }, ["Cartão 1.3"]],
    ["a due-date range", { filters: { duedate_from: "2026-02-01", duedate_to: "2026-02-28" } }, ["Cartão 1.2"]],
  ])("filters a column: %s", async (_case, fields, expected) => {
    const { body: made } = await generate(1, 20);
    const cards = standIn.state.cardStore.cards;
    const byTitle = (title) => [...cards.values()].find((card) => card.title === title);
    byTitle("Cartão 1.3").label_cards_active = [{ id: 1, label_card_id: 31 }];
    byTitle("Cartão 1.2").due_start = "2026-02-10 12:00:00";
    byTitle("Cartão 1.4").due_start = "2026-03-10 12:00:00";
    const answer = (await get(`/pipeline/cards/${made.columns[0].id}?${query({ per_page: 20, ...fields })}`)).card_pivot;
    expect(titles(answer)).toEqual(expected);
  });

  it("puts a new card before the column's cards with top, else after them", async () => {
    const { body: made } = await generate(1, 2);
    const column = made.columns[0].id;
    const create = (uuid, title, top) => standIn.call("POST", "/card", { body: { uuid, title, pipeline_id: column, environment_id: 9, top } });
    expect((await create("aaaaaaaa-0000-4000-8000-00000000000a", "Primeiro", true)).status).toBe(201);
    expect((await create("aaaaaaaa-0000-4000-8000-00000000000b", "Último", false)).status).toBe(201);
    expect(titles((await get(`/pipeline/cards/${column}?nextPage=1&per_page=8`)).card_pivot)).toEqual(["Primeiro", "Cartão 1.1", "Cartão 1.2", "Último"]);
  });

  it("reads the environment's card feed by cursor and the empty-field flag", async () => {
    await generate(3, 4);
    const first = (await get("/environment/9/cards?per_page=5&sortBy=created_at")).card_pivot;
    expect(first).toMatchObject({ total: 12, has_more: true, next_cursor: "o5" });
    const last = (await get("/environment/9/cards?per_page=5&sortBy=created_at&after=o10")).card_pivot;
    expect(titles(last)).toEqual(["Cartão 3.3", "Cartão 3.4"]);
    expect(last).toMatchObject({ has_more: false, next_cursor: "" });
    expect(await get("/hiddeninputnull?environment_id=9")).toEqual({ ishidden: false, id: { id: 9 } });
  });

  it.each([
    ["a board of others", "/environment/11/board", 403],
    ["a column of others", "/pipeline/cards/111", 403],
    ["an unknown column", "/pipeline/cards/999999", 404],
    ["a sort it does not know", "/environment/9/board?sort_by=title", 422],
    ["filters that are no object", "/environment/9/board?filters=%5B1%5D", 422],
    ["a cursor of another kind", "/pipeline/cards/91?after=abc", 422],
  ])("refuses %s", async (_case, path, status) => {
    expect((await standIn.call("GET", path)).status).toBe(status);
  });
});

describe("the board generator", () => {
  it("makes the same board again after a reset, leaving other environments alone", async () => {
    const made = (await generate(3, 5)).body;
    const ids = [...standIn.state.cardStore.cards.values()].filter((card) => card.uuid.startsWith("gen-")).map((card) => [card.id, card.card_pivots[0].id]);
    expect(ids).toHaveLength(15);
    await standIn.control("POST", "/reset");
    expect((await generate(3, 5)).body).toEqual(made);
    const again = [...standIn.state.cardStore.cards.values()].filter((card) => card.uuid.startsWith("gen-")).map((card) => [card.id, card.card_pivots[0].id]);
    expect(again).toEqual(ids);
    expect((await get("/environment/9/board")).pipelines).toHaveLength(3);
    expect((await standIn.call("GET", "/environment/11/board", { token: "fixture-token-caio" })).body.pipelines.length).toBeGreaterThan(0);
  });
});

describe("a card's place in a column (PUT /card/order)", () => {
  const columnTitles = async (column, fields = {}) => titles((await get(`/pipeline/cards/${column}?${query({ per_page: 50, ...fields })}`)).card_pivot);
  const pivotOf = async (column, title) => (await get(`/pipeline/cards/${column}?per_page=50`)).card_pivot.data.find((item) => item.card.title === title).card_pivot_id;
  const order = (body) => standIn.call("PUT", "/card/order", { body });

  it.each([
    // Column 1 holds 1.1 … 1.6 in that order; the position counts among the cards the view shows.
    ["the custom order", "Cartão 1.1", { sort_by: "sort", order: "asc" }, 3, ["Cartão 1.2", "Cartão 1.3", "Cartão 1.4", "Cartão 1.1", "Cartão 1.5", "Cartão 1.6"], 3, 6],
    ["a searched view, counted among what it shows", "Cartão 1.1", { sort_by: "sort", order: "asc", search: "1.5" }, 0, ["Cartão 1.2", "Cartão 1.3", "Cartão 1.4", "Cartão 1.1", "Cartão 1.5", "Cartão 1.6"], null, 1],
    ["the custom order read backwards", "Cartão 1.6", { sort_by: "sort", order: "desc" }, 5, ["Cartão 1.6", "Cartão 1.1", "Cartão 1.2", "Cartão 1.3", "Cartão 1.4", "Cartão 1.5"], 5, 6],
    ["another sort, at the top of the column's own order", "Cartão 1.4", { sort_by: "created_at", order: "desc", filters: {} }, 0, ["Cartão 1.4", "Cartão 1.1", "Cartão 1.2", "Cartão 1.3", "Cartão 1.5", "Cartão 1.6"], 2, 6],
  ])("places a card under %s and answers its place in that view", async (_case, title, view, position, expected, viewPosition, viewTotal) => {
    const { body: made } = await generate(2, 6);
    const column = made.columns[0].id;
    const moved = await order({ pipeline_id: column, to_position: position, card_pivots_id: await pivotOf(column, title), ...view });
    expect(moved.status).toBe(200);
    expect(moved.body.to).toEqual({ view_position: viewPosition, view_total: viewTotal });
    expect(await columnTitles(column)).toEqual(expected);
  });

  it("moves a card into another column at a place, kept for the next board read, and refuses users who may not edit", async () => {
    const { body: made } = await generate(2, 3);
    const [first, second] = made.columns.map((column) => column.id);
    const moved = await order({ pipeline_id: second, to_position: 1, card_pivots_id: await pivotOf(first, "Cartão 1.1"), sort_by: "sort", order: "asc", filters: JSON.stringify({}) });
    expect(moved.body).toMatchObject({ card: { title: "Cartão 1.1" }, to: { view_position: 1, view_total: 4 } });
    const board = await get("/environment/9/board?per_page=8");
    expect(board.pipelines.map((column) => titles(column.cards))).toEqual([["Cartão 1.2", "Cartão 1.3"], ["Cartão 2.1", "Cartão 1.1", "Cartão 2.2", "Cartão 2.3"]]);

    const vendas = [...standIn.state.environments.values()].find((environment) => environment.id === 9);
    vendas.roles = { 1: "comment" };
    expect((await order({ pipeline_id: second, to_position: 0, card_pivots_id: await pivotOf(second, "Cartão 2.2") })).status).toBe(403);
  });
});
