import { QueryClient } from "@tanstack/react-query";
import fc from "fast-check";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import type { EventData } from "../../../core/realtime/channelRegistry";
import { installBoardQueryIndex } from "../cache/boardQueryIndex";
import { applyWhatsAppCardStatus, environmentCardEvents, refreshEnvironmentFields, type CardEventContext } from "./environmentCardEvents";
import { clearOfflineStore } from "../../../offline/clearOfflineStore";
import { offlineDb } from "../../../offline/offlineDb";

type Fields = Record<string, unknown>;

const ENV = 3;
const ME = { id: 7, name: "Ana", profile_photo_path: "ana.png", color: "#111", icon_color: "#222", letter: "A" };
const WINDOW_EVENTS = ["card-created-remote", "card-updated", "card-moved-remote", "card-deleted"];

const card = (id: number, fields: Fields = {}) => ({ id, uuid: `u-${id}`, title: `card ${id}`, comments_count: 0, ...fields });
const item = (id: number, pipelineId: number, fields: Fields = {}) => ({ card_pivot_id: 500 + id, card_id: id, pipeline_id: pipelineId, card: card(id, fields) });
const column = (id: number, ids: number[]) => ({ id, cards: { data: ids.map((cardId) => item(cardId, id)), total: ids.length } });

const boardKey = (search = "") => ["environment-board", ENV, 1, 8, search, "asc", "sort", {}, null, null];
const columnKey = (columnId: number) => ["pipeline-cards-by-column", ENV, columnId, "", "asc", "sort", {}, {}, 8];
const detailKey = (id: number) => ["cardDataV2", `u-${id}`];

let client: QueryClient;
let dispatched: [string, Fields][] = [];
const record = (event: Event) => dispatched.push([event.type, (event as CustomEvent<Fields>).detail]);

function seedBoard(columns = [column(10, [1, 2, 3]), column(20, [4])]) {
  client.setQueryData(boardKey(), { pipelines: columns });
}

function context(fields: Partial<CardEventContext> = {}): CardEventContext {
  return { queryClient: client, currentUser: ME, isMember: true, ...fields };
}

function deliver(name: string, data: EventData, bound = context()): void {
  const handler = environmentCardEvents(bound)[name];
  if (!handler) throw new Error(`no handler for ${name}`);
  handler(data);
}

type Board = { pipelines: { id: number; cards: { data: { card_id: number; card: Fields }[]; total: number } }[] };
const board = (key = boardKey()) => client.getQueryData<Board>(key);
const columnIds = (columnId: number) => board()?.pipelines.find((held) => held.id === columnId)?.cards.data.map((held) => held.card_id);
const columnTotal = (columnId: number) => board()?.pipelines.find((held) => held.id === columnId)?.cards.total;
const boardCard = (id: number) => board()?.pipelines.flatMap((held) => held.cards.data).find((held) => held.card_id === id)?.card;
const detailCard = (id: number) => client.getQueryData<{ card: Fields }>(detailKey(id))?.card;
const eventsNamed = (name: string) => dispatched.filter(([type]) => type === name).map(([, detail]) => detail);

/** Every cached answer by its key, to compare whole caches. */
const cacheState = (queryClient: QueryClient) =>
  Object.fromEntries(
    queryClient
      .getQueryCache()
      .getAll()
      .map((query) => [query.queryHash, query.state.data]),
  );

const created = (id: number, pipelineId: number, extra: Fields = {}) => ({
  environment_id: ENV,
  pipeline_id: pipelineId,
  card: { card_pivot_id: 500 + id, card_id: id, pipeline_id: pipelineId, environment_id: ENV, sort_card: 0, card: card(id) },
  ...extra,
});

beforeEach(() => {
  client = new QueryClient();
  installBoardQueryIndex(client);
  dispatched = [];
  for (const name of WINDOW_EVENTS) window.addEventListener(name, record);
});

afterEach(async () => {
  for (const name of WINDOW_EVENTS) window.removeEventListener(name, record);
  client.clear();
  await clearOfflineStore();
});

describe("the handler map", () => {
  it("takes every event under its name and under the name with a leading dot", () => {
    const names = Object.keys(environmentCardEvents(context()));
    const plain = names.filter((name) => !name.startsWith("."));
    expect(plain).toHaveLength(15);
    expect(names.sort()).toEqual([...plain, ...plain.map((name) => `.${name}`)].sort());

    seedBoard();
    deliver(".card.created", created(30, 20));
    expect(columnIds(20)).toEqual([4, 30]);
  });
});

describe("restricted cards", () => {
  it.each([
    // member, restricted, listed, applied
    [true, true, false, false],
    [true, true, true, true],
    [true, false, false, true],
    [true, false, true, true],
    [false, true, false, true],
    [false, true, true, true],
    [false, false, false, true],
    [false, false, true, true],
  ])("a member %s, restricted %s, listed %s: applied %s", (isMember, restricted, listed, applied) => {
    seedBoard();
    const visibility = { restricted, allowed_user_ids: listed ? [1, "7"] : [1, 2] };
    deliver("card.created", created(30, 20, { visibility }), context({ isMember }));
    expect(columnIds(20)).toEqual(applied ? [4, 30] : [4]);
  });

  it("a card updated into restriction leaves a member's board and is announced as deleted", () => {
    seedBoard();
    deliver("card.updated", { environment_id: ENV, pipeline_id: 10, card: { card_id: 2, card: card(2) }, visibility: { restricted: true, allowed_user_ids: [1] } });
    expect(columnIds(10)).toEqual([1, 3]);
    expect(columnTotal(10)).toBe(2);
    expect(eventsNamed("card-deleted")).toEqual([{ card_id: 2, pipeline_id: 10 }]);
  });

  it("a card moved into restriction leaves both columns", () => {
    seedBoard();
    deliver("card.moved", { environment_id: ENV, card_id: 4, from: { pipeline_id: 20 }, to: { pipeline_id: 10 }, visibility: { restricted: true, allowed_user_ids: [] } });
    expect([columnIds(10), columnIds(20)]).toEqual([[1, 2, 3], []]);
    expect(eventsNamed("card-deleted")).toEqual([{ card_id: 4, pipeline_id: 20 }]);
  });
});

describe("card.created", () => {
  it.each([
    [true, [31, 4], 0],
    [false, [4, 31], null],
    ["yes", [4, 31], null],
  ])("with top %s lands at %j and is announced", (top, order, position) => {
    seedBoard();
    deliver("card.created", created(31, 20, { top }));
    expect(columnIds(20)).toEqual(order);
    expect(columnTotal(20)).toBe(2);
    expect(eventsNamed("card-created-remote")).toEqual([expect.objectContaining({ pipeline_id: 20, position, card: expect.objectContaining({ card_id: 31 }) })]);
  });

  it("refetches a board with a search instead of inserting into it", () => {
    client.setQueryData(boardKey("busca"), { pipelines: [column(20, [4])] });
    deliver("card.created", created(31, 20));
    expect(board(boardKey("busca"))?.pipelines[0].cards.data.map((held) => held.card_id)).toEqual([4]);
    expect(client.getQueryState(boardKey("busca"))?.isInvalidated).toBe(true);
  });

  it("keeps the card and its link in the local tables", async () => {
    deliver("card.created", created(31, 20));
    await expect.poll(async () => (await offlineDb.cardPivots.toArray()).map(({ id, card_id, pipeline_id }) => [id, card_id, pipeline_id])).toEqual([[531, 31, 20]]);
    expect((await offlineDb.cards.toArray()).map(({ serverId, title }) => [serverId, title])).toEqual([[31, "card 31"]]);
  });

  it("for a subtask of another environment refreshes only the parent", () => {
    seedBoard();
    client.setQueryData(["subtask", 2, "pending"], { pages: [] });
    client.setQueryData(detailKey(2), { card: card(2) });
    const subtask = created(32, 20);
    deliver("card.created", { ...subtask, card: { ...subtask.card, parent: { uuid: "u-2" }, card: card(32, { parent_card_id: 2 }) } });
    expect(columnIds(20)).toEqual([4]);
    expect(client.getQueryState(["subtask", 2, "pending"])?.isInvalidated).toBe(true);
    expect(client.getQueryState(detailKey(2))?.isInvalidated).toBe(true);
  });
});

describe("card.updated", () => {
  const updated = (title: string, updatedAt: string) => ({ environment_id: ENV, pipeline_id: 10, card: { card_id: 2, card: { id: 2, title, updated_at: updatedAt } } });

  it("an event older than the cached card leaves the card as it is", () => {
    seedBoard([{ id: 10, cards: { data: [item(2, 10, { title: "new", updated_at: "2025-03-02T10:00:00Z" })], total: 1 } }]);
    deliver("card.updated", updated("old", "2025-03-01T10:00:00Z"));
    expect(boardCard(2)).toMatchObject({ title: "new", updated_at: "2025-03-02T10:00:00Z" });
    deliver("card.updated", updated("newer", "2025-03-03T10:00:00Z"));
    expect(boardCard(2)).toMatchObject({ title: "newer", uuid: "u-2" });
    expect(eventsNamed("card-updated").map((detail) => detail.title)).toEqual(["old", "newer"]);
  });

  it("applied in any order leaves the newest by updated_at", () => {
    const times = fc.uniqueArray(fc.integer({ min: 0, max: 10_000 }), { minLength: 1, maxLength: 6 });
    fc.assert(
      fc.property(times, fc.infiniteStream(fc.nat()), (minutes, shuffle) => {
        client.clear();
        seedBoard();
        const order = minutes.map((minute) => ({ minute, key: shuffle.next().value })).sort((a, b) => a.key - b.key);
        for (const { minute } of order) deliver("card.updated", updated(`at ${minute}`, new Date(Date.UTC(2025, 0, 1, 0, minute)).toISOString()));
        expect(boardCard(2)?.title).toBe(`at ${Math.max(...minutes)}`);
      }),
      { numRuns: 60 },
    );
  });
});

describe("card.moved", () => {
  it("within one column to position 2 takes the card out and puts it back at index 2, the total lowered then raised", () => {
    seedBoard([column(10, [1, 2, 3, 5])]);
    const totals: unknown[] = [];
    const unsubscribe = client.getQueryCache().subscribe((event) => {
      if (event.type === "updated" && event.query.queryKey[0] === "environment-board") totals.push(columnTotal(10));
    });
    deliver("card.moved", { environment_id: ENV, card_id: 1, from: { pipeline_id: 10 }, to: { pipeline_id: 10, position: 2 } });
    unsubscribe();
    expect(columnIds(10)).toEqual([2, 3, 1, 5]);
    expect(totals).toEqual([3, 4]);
    expect(eventsNamed("card-moved-remote")).toEqual([{ card_id: 1, old_pipeline_id: 10, new_pipeline_id: 10, position: 2, card: null }]);
  });

  it("between columns, in the old spelling, carries the cached card into the target", () => {
    seedBoard();
    client.setQueryData(detailKey(4), { card: card(4) });
    deliver("card.moved", { environment_id: ENV, card_id: 4, old_pipeline_id: 20, new_pipeline_id: 10 });
    expect([columnIds(10), columnIds(20), columnTotal(10), columnTotal(20)]).toEqual([[1, 2, 3, 4], [], 4, 0]);
    expect(board()?.pipelines[0].cards.data[3]).toMatchObject({ pipeline_id: 10, card: { title: "card 4" } });
    expect(client.getQueryState(detailKey(4))?.isInvalidated).toBe(true);
  });
});

describe("comments", () => {
  const comment = { id: 900, comment: "oi" };

  beforeEach(() => {
    seedBoard();
    client.setQueryData(["cardComments", 2], [{ id: 899 }]);
  });

  it("a comment delivered twice is listed and counted once; its removal lowers the count, never below 0", () => {
    deliver("comment.created", { card_id: 2, comment });
    deliver(".comment.created", { card_id: "2", comment });
    expect(client.getQueryData(["cardComments", 2])).toEqual([{ id: 899 }, comment]);
    expect(boardCard(2)?.comments_count).toBe(1);

    deliver("comment.updated", { card_id: 2, comment: { comment_id: 900, comment: "olá" } });
    expect(client.getQueryData<Fields[]>(["cardComments", 2])?.[1]).toMatchObject({ id: 900, comment: "olá" });

    for (const id of [900, 899, 899]) deliver("comment.deleted", { card_id: 2, comment_id: id });
    expect(client.getQueryData(["cardComments", 2])).toEqual([]);
    expect(boardCard(2)?.comments_count).toBe(0);
  });

  it.each([
    ["the comment first", ["comment.created", "card.history_appended"]],
    ["the history entry first", ["card.history_appended", "comment.created"]],
  ])("with %s, the board, the detail and the views each count the comment once", (_order, names) => {
    client.setQueryData(detailKey(2), { card: card(2, { comments_count: 4 }) });
    const events: Record<string, EventData> = {
      "comment.created": { card_id: 2, comment },
      "card.history_appended": { card_id: 2, card_uuid: "u-2", entry: { id: 77, type: "add", user_id: 7, params: { field: "comment" } } },
    };
    for (const name of names) deliver(name, events[name] as EventData);
    expect(boardCard(2)?.comments_count).toBe(1);
    expect(detailCard(2)?.comments_count).toBe(5);
    expect(eventsNamed("card-updated")).toEqual([{ card_id: 2, comments_count: 5 }]);
  });
});

describe("card.history_appended", () => {
  const append = (params: Fields, type = "update", extra: Fields = {}) =>
    deliver("card.history_appended", { card_id: 2, card_uuid: "u-2", entry: { id: Math.random(), type, user_id: 7, params, ...extra } });

  beforeEach(() => {
    seedBoard([{ id: 10, cards: { data: [item(2, 10, { subtasks_count: 2, notes_count: 0, checklist_subtasks_count: 1, checklist_summary: { done: 1, total: 1 } })], total: 1 } }]);
    client.setQueryData(detailKey(2), { card: card(2, { comments_count: 3, subtasks_count: 9 }) });
  });

  it.each<[string, unknown, string, Fields | null]>([
    ["title", "Novo", "update", { title: "Novo" }],
    ["title", 5, "update", null],
    ["description", undefined, "update", { description: null }],
    ["priority", 3, "update", { priority: "3" }],
    ["priority", null, "update", { priority: null }],
    ["due_start", "2025-05-01", "update", { due_start: "2025-05-01" }],
    ["email", { at: 1 }, "update", null],
    ["comment", undefined, "created", { comments_count: 4 }],
    ["comment", undefined, "remove", { comments_count: 2 }],
    ["comment", undefined, "update", null],
    ["subtask", undefined, "add", { subtasks_count: 3 }],
    ["subtask", undefined, "update", null],
    ["note", undefined, "remove", { notes_count: 0 }],
    ["checklist", undefined, "add", { checklist_subtasks_count: 2, checklist_summary: { done: 1, total: 2 } }],
    ["content", "x", "update", null],
    ["responsible", 4, "add", null],
    ["label", 4, "add", null],
  ])("field %s = %j (%s) patches %j", (field, value, type, patch) => {
    append({ field, new_value: value }, type);
    expect(eventsNamed("card-updated")).toEqual(patch ? [{ card_id: 2, ...patch }] : []);
    if (patch) expect(detailCard(2)).toMatchObject(patch);
  });

  it("puts the entry first once, with its user completed from the current user or a responsible", () => {
    client.setQueryData(detailKey(2), { card: card(2, { responsable: [{ user_id: 8, user: { id: 8, name: "Caio" } }] }) });
    client.setQueryData(["cardHistory", "u-2"], [{ id: 1 }]);
    const entry = (id: number, userId: number) => ({ card_id: 2, card_uuid: "u-2", entry: { id, type: "update", user_id: userId, params: { field: "title", new_value: "t" } } });
    deliver("card.history_appended", entry(2, 7));
    deliver("card.history_appended", entry(3, 8));
    deliver("card.history_appended", entry(3, 8));
    expect(client.getQueryData<Fields[]>(["cardHistory", "u-2"])?.map((listed) => [listed.id, (listed.user as Fields | undefined)?.name])).toEqual([
      [3, "Caio"],
      [2, "Ana"],
      [1, undefined],
    ]);
    expect(client.getQueryData<Fields[]>(["cardHistory", "u-2"])?.[1]?.user).toEqual({ ...ME, photo: "ana.png" });
    expect(eventsNamed("card-updated")).toHaveLength(2);
  });

  it("a content change refetches the card's detail", () => {
    append({ field: "content" });
    expect(client.getQueryState(detailKey(2))?.isInvalidated).toBe(true);
  });
});

describe("attachments and the cover", () => {
  const attachment = (id: number, extension: string, fields: Fields = {}) => ({ id, uuid: `a-${id}`, name: `f${id}.${extension}`, extension, urls: { 250: `https://img/${id}-250`, 750: `https://img/${id}-750` }, ...fields });
  const cover = (id: number, extension: string) => ({ id, uuid: `a-${id}`, name: `f${id}.${extension}`, extension, url: `https://img/${id}-250` });
  const list = () => client.getQueryData<{ attachments: Fields[]; lastAnnex: unknown }>(["cardAttachments", "u-2"]);

  beforeEach(() => {
    seedBoard();
    client.setQueryData(["cardAttachments", "u-2"], { attachments: [attachment(1, "pdf"), attachment(2, "png")], lastAnnex: cover(2, "png") });
  });

  it.each<[string, string, EventData, number[], unknown, number]>([
    ["an added image becomes the cover", "card.annex.added", { card_uuid: "u-2", annex: attachment(3, "JPG"), attachments_count: 3 }, [3, 1, 2], cover(3, "JPG"), 3],
    ["an added file leaves the first image", "card.annex.added", { card_uuid: "u-2", annex: attachment(3, "txt") }, [3, 1, 2], cover(2, "png"), 3],
    ["a cover the event names is taken", "card.annex.added", { card_uuid: "u-2", annex: attachment(3, "txt"), last_annex: { id: 1, uuid: "a-1", url: "https://x" } }, [3, 1, 2], { id: 1, uuid: "a-1", name: null, extension: null, url: "https://x" }, 3],
    ["a cover without url is computed", "card.annex.added", { card_uuid: "u-2", annex: attachment(3, "gif", { is_image: false }), last_annex: { id: 3 } }, [3, 1, 2], cover(2, "png"), 3],
    ["a deleted cover makes way for the next image", "card.annex.deleted", { data: { card_uuid: "u-2", annex_uuid: "a-2", attachments_count: 1 } }, [1], null, 1],
    ["a cleared cover is null", "card.annex.deleted", { card_uuid: "u-2", annex_uuid: "a-1", last_annex: null }, [2], null, 1],
    ["a reorder takes the event's order and its first image", "card.annex.reordered", { card_uuid: "u-2", annexes: [attachment(4, "webp"), attachment(2, "png"), { uuid: "x" }] }, [4, 2, 1], cover(4, "webp"), 2],
  ])("%s", (_case, name, event, order, expectedCover, count) => {
    deliver(name, event);
    expect(list()?.attachments.map((held) => held.id)).toEqual(order);
    expect(list()?.lastAnnex).toEqual(expectedCover);
    expect(boardCard(2)).toMatchObject({ attachments_count: count, last_annex: expectedCover });
  });

  it("keeps a local preview when the event clears the cover", () => {
    const preview = { id: null, uuid: "a-9", url: "blob:http://page/9" };
    client.setQueryData(["cardAttachments", "u-2"], { attachments: [attachment(1, "pdf"), { uuid: "a-9", extension: "png" }], lastAnnex: preview });
    seedBoard([{ id: 10, cards: { data: [item(2, 10, { last_annex: preview })], total: 1 } }]);
    deliver("card.annex.deleted", { card_uuid: "u-2", annex_uuid: "a-1", attachments_count: 1, last_annex: null });
    expect(list()?.lastAnnex).toEqual(preview);
    expect(boardCard(2)).toMatchObject({ attachments_count: 1, last_annex: preview });
    expect(eventsNamed("card-updated")).toEqual([expect.not.objectContaining({ last_annex: null })]);
  });
});

describe("events lacking what they need", () => {
  it.each<[string, EventData]>([
    ["card.created", { environment_id: ENV, card: created(30, 20).card }],
    ["card.created", { environment_id: ENV, pipeline_id: 20, card: { card: { title: "no id" } } }],
    ["card.created", { environment_id: ENV, pipeline_id: 20, card: "30" }],
    ["card.updated", { environment_id: ENV, pipeline_id: 10, card: { card: { title: "no id" } } }],
    ["card.moved", { environment_id: ENV, from: { pipeline_id: 10 }, to: { pipeline_id: 20 } }],
    ["card.moved", { environment_id: ENV, card_id: 1 }],
    ["card.deleted", { environment_id: ENV, pipeline_id: 10 }],
    ["comment.created", { card_id: 2, comment: { comment: "no id" } }],
    ["comment.deleted", { card_id: 2 }],
    ["card.history_appended", { entry: { id: 5, type: "add", params: { field: "comment" } } }],
    ["card.history_appended", { card_id: 2, card_uuid: "u-2", entry: "comment" }],
    ["card.annex.added", { annex: { id: 3, uuid: "a-3" } }],
    ["card.annex.deleted", { card_uuid: "u-2" }],
    ["card.annex.reordered", { card_uuid: "u-2", annexes: [{ uuid: "a-1" }] }],
    ["card.whatsapp.status", { status: "valid" }],
  ])("%s %j changes nothing", (name, event) => {
    seedBoard();
    client.setQueryData(["cardComments", 2], [{ id: 1 }]);
    client.setQueryData(detailKey(2), { card: card(2, { comments_count: 1 }) });
    client.setQueryData(["cardHistory", "u-2"], []);
    client.setQueryData(["cardAttachments", "u-2"], { attachments: [{ id: 1, uuid: "a-1" }], lastAnnex: null });
    const before = cacheState(client);
    deliver(name, event);
    expect(cacheState(client)).toEqual(before);
    expect(dispatched).toEqual([]);
  });
});

describe("an event that carries an id", () => {
  type Op =
    | { kind: "create"; id: number; column: number; top: boolean }
    | { kind: "move"; id: number; column: number; position: number }
    | { kind: "delete"; id: number }
    | { kind: "comment"; id: number; card: number }
    | { kind: "uncomment"; id: number; card: number }
    | { kind: "attach"; id: number }
    | { kind: "detach"; id: number }
    | { kind: "history"; id: number; field: "comment" | "subtask" | "note" | "checklist"; type: "add" | "remove" };

  const cardId = fc.integer({ min: 1, max: 8 });
  const opArb: fc.Arbitrary<Op> = fc.oneof(
    fc.record({ kind: fc.constant("create" as const), id: fc.integer({ min: 5, max: 8 }), column: fc.constantFrom(10, 20), top: fc.boolean() }),
    fc.record({ kind: fc.constant("move" as const), id: cardId, column: fc.constantFrom(10, 20), position: fc.integer({ min: 0, max: 4 }) }),
    fc.record({ kind: fc.constant("delete" as const), id: cardId }),
    fc.record({ kind: fc.constant("comment" as const), id: fc.integer({ min: 1, max: 4 }), card: fc.constantFrom(1, 2) }),
    fc.record({ kind: fc.constant("uncomment" as const), id: fc.integer({ min: 1, max: 4 }), card: fc.constantFrom(1, 2) }),
    fc.record({ kind: fc.constant("attach" as const), id: fc.integer({ min: 1, max: 4 }) }),
    fc.record({ kind: fc.constant("detach" as const), id: fc.integer({ min: 1, max: 4 }) }),
    fc.record({
      kind: fc.constant("history" as const),
      id: fc.integer({ min: 1, max: 6 }),
      field: fc.constantFrom("comment" as const, "subtask" as const, "note" as const, "checklist" as const),
      type: fc.constantFrom("add" as const, "remove" as const),
    }),
  );

  function eventOf(op: Op, serial: number): [string, EventData] {
    const column = (id: number) => (id % 2 === 0 ? 20 : 10);
    switch (op.kind) {
      case "create":
        return ["card.created", created(op.id, op.column, { top: op.top })];
      case "move":
        return ["card.moved", { environment_id: ENV, card_id: op.id, to: { pipeline_id: op.column, position: op.position } }];
      case "delete":
        return ["card.deleted", { environment_id: ENV, pipeline_id: column(op.id), card_id: op.id }];
      case "comment":
        return ["comment.created", { card_id: op.card, comment: { id: op.id + 10 * op.card, comment: `c${serial}` } }];
      case "uncomment":
        return ["comment.deleted", { card_id: op.card, comment_id: op.id + 10 * op.card }];
      case "attach":
        return ["card.annex.added", { card_uuid: "u-1", annex: { id: op.id, uuid: `a-${op.id}`, extension: "png", urls: { 250: `https://img/${op.id}` } } }];
      case "detach":
        return ["card.annex.deleted", { card_uuid: "u-1", annex_uuid: `a-${op.id}` }];
      case "history":
        return ["card.history_appended", { card_id: 1, card_uuid: "u-1", entry: { id: op.id, type: op.type, user_id: 7, params: { field: op.field } } }];
    }
  }

  function freshWorld(): QueryClient {
    const world = new QueryClient();
    installBoardQueryIndex(world);
    world.setQueryData(boardKey(), { pipelines: [column(10, [1, 3]), column(20, [2, 4])] });
    world.setQueryData(columnKey(20), { pages: [{ cards: [item(2, 20), item(4, 20)], total: 2 }], pageParams: [1] });
    world.setQueryData(detailKey(1), { card: card(1, { comments_count: 2, subtasks_count: 1, notes_count: 1, checklist_subtasks_count: 0 }) });
    world.setQueryData(["cardComments", 1], []);
    world.setQueryData(["cardComments", 2], []);
    world.setQueryData(["cardHistory", "u-1"], []);
    world.setQueryData(["cardAttachments", "u-1"], { attachments: [], lastAnnex: null });
    return world;
  }

  function play(world: QueryClient, events: [string, EventData][]): { state: Fields; created: unknown[] } {
    const before = dispatched.length;
    const handlers = environmentCardEvents({ queryClient: world, currentUser: ME, isMember: false });
    for (const [name, data] of events) handlers[name]?.(data);
    const createdRemote = dispatched.slice(before).filter(([type]) => type === "card-created-remote");
    return { state: cacheState(world), created: createdRemote.map(([, detail]) => (detail.card as Fields).card_id) };
  }

  /** What the server never sends: a card, comment or attachment added again after its removal. */
  function lifecycle() {
    const removed = new Set<string>();
    const keyOf = (op: Op) =>
      op.kind === "create" || op.kind === "delete" || op.kind === "move"
        ? `card ${op.id}`
        : op.kind === "comment" || op.kind === "uncomment"
          ? `comment ${op.card} ${op.id}`
          : `attachment ${op.id}`;
    // the server sends nothing more of a card once it is deleted: no move either
    return (op: Op) => {
      if (op.kind === "history") return true;
      const key = keyOf(op);
      if (op.kind === "delete" || op.kind === "uncomment" || op.kind === "detach") removed.add(key);
      return !removed.has(key) || op.kind === "delete" || op.kind === "uncomment" || op.kind === "detach";
    };
  }

  it("delivered twice has the effect of delivering it once", () => {
    fc.assert(
      fc.property(fc.array(fc.tuple(opArb, fc.integer({ min: 0, max: 3 })), { maxLength: 14 }), (drawn) => {
        const lifecycleKept = lifecycle();
        const ops = drawn.filter(([op]) => lifecycleKept(op));
        const once = ops.map(([op], serial) => eventOf(op, serial));
        // a move is repeated at once (moves have no guard against a later replay); any other event may come again later
        const timed = ops.flatMap(([op, delay], serial) => [
          { at: 2 * serial, event: once[serial] as [string, EventData] },
          { at: 2 * serial + 1 + (op.kind === "move" ? 0 : 2 * delay), event: once[serial] as [string, EventData] },
        ]);
        const twice = timed.sort((a, b) => a.at - b.at).map(({ event }) => event);
        expect(play(freshWorld(), twice)).toEqual(play(freshWorld(), once));
      }),
      { numRuns: 150 },
    );
  });
});

describe("shared refreshes", () => {
  it("refreshEnvironmentFields marks the field definitions and the answers showing values stale", () => {
    const keys = [["environment", 3], ["inputs", 3], boardKey(), columnKey(10), ["pipelines-cards", 3], detailKey(1)];
    const untouched = [["environment-board", 4], ["cardComments", 1]];
    for (const key of [...keys, ...untouched]) client.setQueryData(key, {});
    refreshEnvironmentFields(client, ENV);
    expect(keys.map((key) => client.getQueryState(key)?.isInvalidated)).toEqual(keys.map(() => true));
    expect(untouched.map((key) => client.getQueryState(key)?.isInvalidated)).toEqual([false, false]);
  });

  it.each([
    ["valid", true],
    ["first_message", true],
    ["blocked", false],
  ])("a WhatsApp status %s is kept; the messages refetch: %s", (status, refetched) => {
    client.setQueryData(["whatsapp", "card-messages", 5], { pages: [] });
    applyWhatsAppCardStatus(client, { card_id: "5", status });
    expect(client.getQueryData(["cardWpStatus", 5])).toEqual({ card_id: "5", status });
    expect(client.getQueryState(["whatsapp", "card-messages", 5])?.isInvalidated).toBe(refetched);
  });
});
