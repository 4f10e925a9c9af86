import { QueryClient } from "@tanstack/react-query";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { installBoardQueryIndex } from "./data/cache/boardQueryIndex";
import {
  applyServerCard,
  insertAt,
  insertCardIntoColumn,
  mergeInputValue,
  mergeServerCard,
  patchCardEverywhere,
  removeCardFromColumn,
  reshapePages,
} from "./cardCache";
import { cardUpdatedDetail } from "./data/cache/cardUpdatedEvent";
import { clearOfflineStore } from "../offline/clearOfflineStore";
import { offlineDb } from "../offline/offlineDb";

type Fields = Record<string, unknown>;

const card = (id: number, fields: Fields = {}) => ({ id, uuid: `u-${id}`, title: `card ${id}`, ...fields });
const item = (id: number, fields: Fields = {}) => ({ card_id: id, pipeline_id: 1, card: card(id, fields) });
const column = (id: number, ids: number[], total = ids.length) => ({ id, cards: { data: ids.map((cardId) => item(cardId)), total } });

const boardKey = (environment: number, search = "") => ["environment-board", environment, 1, 8, search, "asc", "sort", {}, null, null];
const columnKey = (environment: number, columnId: number) => ["pipeline-cards-by-column", environment, columnId, "", "asc", "sort", {}, {}, 8];
const pages = (...sizes: number[]) => {
  let next = 1;
  return { pages: sizes.map((size) => ({ cards: Array.from({ length: size }, () => item(next++)), total: 47 })), pageParams: [] };
};

let client: QueryClient;
let events: Fields[] = [];
const onUpdated = (event: Event) => events.push((event as CustomEvent<Fields>).detail);

beforeEach(() => {
  client = new QueryClient();
  installBoardQueryIndex(client);
  events = [];
  window.addEventListener("card-updated", onUpdated);
});

afterEach(() => window.removeEventListener("card-updated", onUpdated));

const titleOf = (data: unknown, columnAt: number, itemAt: number) =>
  (data as { pipelines: { cards: { data: { card: { title: string } }[] } }[] }).pipelines[columnAt].cards.data[itemAt].card.title;

describe("paged lists", () => {
  it("reshapes pages of 20, 20 and 7 after removing a card of the first page into 20, 20 and 6, each total one lower", () => {
    const data = pages(20, 20, 7);
    const next = reshapePages(data, (list) => list.filter((_, at) => at !== 3)) as ReturnType<typeof pages>;
    expect(next.pages.map((page) => [page.cards.length, page.total])).toEqual([
      [20, 46],
      [20, 46],
      [6, 46],
    ]);
    expect(reshapePages(data, (list) => list)).toBe(data);
  });

  it.each([
    [undefined, ["a", "b", "x"]],
    [-1, ["a", "b", "x"]],
    ["1", ["a", "b", "x"]],
    [0, ["x", "a", "b"]],
    [1, ["a", "x", "b"]],
    [9, ["a", "b", "x"]],
  ])("inserts at %s", (position, expected) => {
    expect(insertAt(["a", "b"], "x", position)).toEqual(expected);
  });
});

describe("custom-field values", () => {
  const fields = [
    { input_card_id: 1, name: "Um", type: "text", value: "a", sort: 1 },
    { input_card_id: 2, name: "Dois", type: "text", value: "b", sort: 2 },
    { input_card_id: 5, name: "Cinco", type: "text", value: "e", sort: 5 },
  ];
  const names = (list: Fields[]) => list.map((field) => `${String(field.name)}=${String(field.value)}`);

  it.each([
    ["an emptied value leaves the list", { input_card_id: 2, name: "Dois", type: "text", content: "" }, ["Um=a", "Cinco=e"]],
    ["a changed value replaces its field", { input_card_id: 2, name: " Dois ", type: "text", content: "novo" }, ["Um=a", "Dois=novo", "Cinco=e"]],
    ["a new field of sort 3 goes third", { input_card_id: 3, name: "Três", type: "text", content: "c", sort: 3 }, ["Um=a", "Dois=b", "Três=c", "Cinco=e"]],
    ["a new field without sort goes last", { input_card_id: 9, name: "Nove", type: "text", content: "z" }, ["Um=a", "Dois=b", "Cinco=e", "Nove=z"]],
    ["a select shows its option", { input_card_id: 1, name: "Um", type: "select", option_select: { content: "Alta" } }, ["Um=Alta", "Dois=b", "Cinco=e"]],
    ["a new empty field adds nothing", { input_card_id: 7, name: "Sete", type: "text", content: "null" }, ["Um=a", "Dois=b", "Cinco=e"]],
  ])("%s", (_name, incoming, expected) => {
    expect(names(mergeInputValue(fields, incoming))).toEqual(expected);
  });

  it("matches by name when there is no id, drops duplicates, and matches nothing when the name is ambiguous", () => {
    const twice = [{ name: "Nota", type: "text", value: "1" }, { name: "nota", type: "text", value: "2" }];
    expect(names(mergeInputValue([twice[0]], { name: "NOTA", type: "text", content: "3" }))).toEqual(["NOTA=3"]);
    expect(names(mergeInputValue(twice, { name: "Nota", type: "text", content: "3" }))).toEqual(["Nota=1", "nota=2", "Nota=3"]);
    expect(names(mergeInputValue([{ ...twice[0], id: 4 }, { ...twice[1], id: 4 }], { id: 4, name: "Nota", type: "text", content: "" }))).toEqual([]);
  });
});

describe("merging a server card into a cached one", () => {
  const cached = {
    ...card(1),
    content: "texto",
    comments_count: 4,
    inputs: [{ name: "A", value: "1" }],
    responsable: [{ user_id: 7, role: "owner", user: { id: 7, name: "Ana", photo: "ana.png" } }],
  };

  it.each([
    ["a null content keeps the shown one", { content: null }, { content: "texto" }],
    ["an empty content keeps the shown one", { content: "" }, { content: "texto" }],
    ["new content replaces it", { content: "outro" }, { content: "outro" }],
    ["an empty input list keeps the shown one", { inputs: [] }, { inputs: cached.inputs }],
    ["counters stay cached", { comments_count: 0, title: "novo" }, { comments_count: 4, title: "novo" }],
    [
      "an empty photo keeps the cached photo",
      { responsable: [{ user_id: 7, role: null, user: { id: 7, name: "Ana S.", photo: "" } }] },
      { responsable: [{ user_id: 7, role: "owner", user: { id: 7, name: "Ana S.", photo: "ana.png" } }] },
    ],
    ["a responsible no longer sent leaves", { responsable: [{ user_id: 8, user: { id: 8 } }] }, { responsable: [{ user_id: 8, user: { id: 8 } }] }],
  ])("%s", (_name, server, expected) => {
    expect(mergeServerCard(server)(cached)).toMatchObject(expected);
  });
});

describe("the card-updated event", () => {
  it.each([
    ["the update's own fields win", { own: { title: "own" }, board: { title: "board" }, detail: { title: "detail" } }, { title: "own" }],
    ["else the board's", { own: {}, board: { priority: "high" }, detail: { priority: "low" } }, { priority: "high" }],
    ["counters from the board first", { own: { notes_count: 9 }, board: { notes_count: 1 }, detail: { notes_count: 2 } }, { notes_count: 1 }],
    ["counters else from the detail", { own: { notes_count: 9 }, detail: { notes_count: 2 } }, { notes_count: 2 }],
    ["the board's input list", { own: { inputs: [1] }, board: { inputs: [2] } }, { inputs: [2] }],
    ["else the update's list as partial inputs", { own: { inputs: [1] }, board: {} }, { partial_inputs: [1] }],
    ["responsibles from the board first", { own: { responsable: [1] }, board: { responsable: [2] } }, { responsable: [2] }],
    ["the card id from the board without a target id", { own: {}, board: { id: 3 } }, { card_id: 3 }],
  ])("%s", (_name, sources, expected) => {
    const target = "card_id" in expected ? { cardUuid: "u-3" } : { cardId: 1 };
    expect(cardUpdatedDetail(target, sources as never)).toMatchObject(expected);
  });

  it("leaves out fields no source defines", () => {
    expect(cardUpdatedDetail({ cardId: 1 }, { own: { title: "t" } })).toEqual({ card_id: 1, title: "t" });
  });
});

describe("patching a card everywhere", () => {
  beforeEach(() => clearOfflineStore());

  it("patches the card in two columns of two boards, the column pages and the detail, keeping untouched parts", async () => {
    client.setQueryData(boardKey(1), { pipelines: [column(1, [1, 2]), column(2, [3])] });
    client.setQueryData(boardKey(2), { pipelines: [column(5, [4]), column(6, [2])] });
    client.setQueryData(columnKey(1, 1), pages(2));
    client.setQueryData(["cardDataV2", "u-2"], { card: card(2), breadcrumb: [] });
    const before = client.getQueryData<{ pipelines: unknown[] }>(boardKey(1));

    patchCardEverywhere(client, { cardId: 2 }, (cached) => ({ ...cached, title: "novo", notes_count: 3 }));

    const after = client.getQueryData<{ pipelines: unknown[] }>(boardKey(1));
    expect(titleOf(after, 0, 1)).toBe("novo");
    expect(titleOf(client.getQueryData(boardKey(2)), 1, 0)).toBe("novo");
    expect(after?.pipelines[1]).toBe(before?.pipelines[1]);
    expect(client.getQueryData<ReturnType<typeof pages>>(columnKey(1, 1))?.pages[0].cards[1].card.title).toBe("novo");
    expect(client.getQueryData<{ card: Fields }>(["cardDataV2", "u-2"])?.card.title).toBe("novo");
    expect(events).toEqual([{ card_id: 2, title: "novo", notes_count: 3 }]);
    await expect.poll(async () => (await offlineDb.cards.where("serverId").equals(2).first())?.title).toBe("novo");
  });

  it("finds a card the index does not know by walking the family", () => {
    client.setQueryData(boardKey(1), { pipelines: [{ id: 1, cards: [{ card: { uuid: "solta", title: "a" } }] }] });
    patchCardEverywhere(client, { cardUuid: "solta" }, (cached) => ({ ...cached, title: "b" }));
    expect(client.getQueryData<{ pipelines: { cards: { card: Fields }[] }[] }>(boardKey(1))?.pipelines[0].cards[0].card.title).toBe("b");
  });

  it.each([
    ["text", "quebrado"],
    ["columns not a list", { pipelines: "x" }],
    ["a column without cards", { pipelines: [{ id: 1 }] }],
    ["cards of another shape", { pipelines: [{ id: 1, cards: { data: "x" } }] }],
    ["items that are no records", { pipelines: [{ id: 1, cards: [null, 2, "x"] }] }],
  ])("leaves cached data of an unexpected shape alone: %s", (_name, data) => {
    client.setQueryData(boardKey(1), data);
    const before = client.getQueryData(boardKey(1));
    patchCardEverywhere(client, { cardId: 2 }, (cached) => ({ ...cached, title: "b" }));
    applyServerCard(client, item(2, { title: "c" }));
    const columnCards = (client.getQueryData(boardKey(1)) as { pipelines?: { cards?: unknown }[] }).pipelines?.[0]?.cards;
    if (!Array.isArray(columnCards)) {
      insertCardIntoColumn(client, { environmentId: 1, columnId: 1 }, item(2));
      removeCardFromColumn(client, { environmentId: 1, columnId: 1 }, { cardId: 2 });
    }
    expect(client.getQueryData(boardKey(1))).toBe(before);
  });

  it("merges a server card link without an event", () => {
    client.setQueryData(boardKey(1), { pipelines: [column(1, [2])] });
    applyServerCard(client, { card_id: 2, card: { id: 2, uuid: "u-2", title: "do servidor", content: null } });
    expect(titleOf(client.getQueryData(boardKey(1)), 0, 0)).toBe("do servidor");
    expect(events).toEqual([]);
  });
});

describe("cards entering and leaving columns", () => {
  const totals = () => {
    const board = client.getQueryData<{ pipelines: ReturnType<typeof column>[] }>(boardKey(1));
    const paged = client.getQueryData<ReturnType<typeof pages>>(columnKey(1, 1));
    return {
      board: board?.pipelines[0].cards.total,
      boardCards: board?.pipelines[0].cards.data.length,
      column: paged?.pages.map((page) => page.total),
      columnCards: paged?.pages.map((page) => page.cards.length),
    };
  };

  beforeEach(() => {
    client.setQueryData(boardKey(1), { pipelines: [column(1, [1, 2], 10), column(2, [3])] });
    client.setQueryData(columnKey(1, 1), pages(2, 1));
  });

  it("moves each total once when the same card is inserted or removed twice", () => {
    insertCardIntoColumn(client, { environmentId: 1, columnId: 1 }, item(9), 0);
    insertCardIntoColumn(client, { environmentId: "1", columnId: 1 }, item(9), 0);
    expect(totals()).toEqual({ board: 11, boardCards: 3, column: [48, 48], columnCards: [2, 2] });

    removeCardFromColumn(client, { environmentId: 1, columnId: 1 }, { cardId: 9 });
    removeCardFromColumn(client, { environmentId: 1, columnId: 1 }, { cardId: 9 });
    expect(totals()).toEqual({ board: 10, boardCards: 2, column: [47, 47], columnCards: [2, 1] });

    removeCardFromColumn(client, { environmentId: 1, columnId: 1 }, { cardId: 404 });
    expect(totals()).toEqual({ board: 10, boardCards: 2, column: [47, 47], columnCards: [2, 1] });
  });

  it("refetches a searched board query instead of inserting into it", () => {
    client.setQueryData(boardKey(1, "busca"), { pipelines: [column(1, [1])] });
    insertCardIntoColumn(client, { environmentId: 1, columnId: 1 }, item(9));
    const searched = client.getQueryCache().find({ queryKey: boardKey(1, "busca"), exact: true });
    expect(searched?.state.isInvalidated).toBe(true);
    expect((searched?.state.data as { pipelines: ReturnType<typeof column>[] }).pipelines[0].cards.data).toHaveLength(1);
    expect(client.getQueryCache().find({ queryKey: boardKey(1), exact: true })?.state.isInvalidated).toBe(false);
  });
});
