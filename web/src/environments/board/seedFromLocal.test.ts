import { QueryClient } from "@tanstack/react-query";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { seedLog } from "../../offline/seedLog";
import { emptyBoardFilter } from "./filters/boardFilter";
import { boardKey, columnKey, type BoardView } from "./boardQueries";
import { seedBoard, seedColumn } from "./seedFromLocal";

const stored = vi.hoisted(() => ({ columns: [] as unknown[], cards: [] as unknown[], count: 0, fail: false, fillDuringRead: null as null | (() => void) }));
vi.mock("../../offline/localReaders", () => {
  const read = async <T>(value: () => T) => {
    stored.fillDuringRead?.();
    if (stored.fail) throw new Error("store closed");
    return value();
  };
  return {
    readColumnsFromLocal: () => read(() => stored.columns),
    readColumnsByEnvironmentUuid: () => read(() => stored.columns),
    readColumnFromLocal: () => read(() => stored.cards),
    countColumnFromLocal: () => read(() => stored.count),
  };
});

const view: BoardView = { environmentId: 9, search: "", order: "asc", sortBy: "sort", filters: emptyBoardFilter(), from: null, to: null };
const card = (id: number) => ({ card_id: id, card_pivot_id: id, card: { id, uuid: `u${id}` } });

beforeEach(() => {
  Object.assign(stored, { columns: [{ id: 1, name: "A" }], cards: [card(1), card(2)], count: 20, fail: false, fillDuringRead: null });
  seedLog.splice(0);
});

describe("seeding from the offline store", () => {
  it.each([
    ["no target", { key: null }, "sem-alvo"],
    ["a filtered view", { view: { ...view, filters: { ...emptyBoardFilter(), priority: ["Alta"] } } }, "bloqueado-por-visao"],
    ["a searched view", { view: { ...view, search: "x" } }, "bloqueado-por-visao"],
    ["a filled cache", { filled: true }, "cache-ocupado"],
    ["a cache filled during the read", { fillDuringRead: true }, "cache-ocupado"],
    ["nothing stored", { empty: true }, "disco-vazio"],
    ["a failed read", { fail: true }, "erro"],
    ["a default view", {}, "semeado"],
  ])("%s: %s", async (_case, situation: { key?: null; view?: BoardView; filled?: boolean; fillDuringRead?: boolean; empty?: boolean; fail?: boolean }, result) => {
    const client = new QueryClient();
    const seeded = situation.view ?? view;
    const key = situation.key === null ? null : columnKey(seeded, 1);
    if (situation.filled && key) client.setQueryData(key, { pages: [] });
    if (situation.fillDuringRead && key) stored.fillDuringRead = () => client.setQueryData(key, { pages: [] });
    if (situation.empty) stored.cards = [];
    stored.fail = situation.fail === true;
    expect(await seedColumn(client, key, seeded, 1)).toBe(result);
    expect(seedLog.map((outcome) => [outcome.source, outcome.result])).toEqual([["coluna", result]]);
  });

  it("seeds a column's first page with the stored count, stamped old so the server is asked at once", async () => {
    const client = new QueryClient();
    const key = columnKey(view, 1);
    await seedColumn(client, key, view, 1);
    expect(client.getQueryData(key)).toEqual({ pages: [{ cards: [card(1), card(2)], currentPage: 1, lastPage: 3, total: 20, nextCursor: null, hasMore: true }], pageParams: [1] });
    expect(client.getQueryState(key)?.dataUpdatedAt).toBe(0);
    expect(seedLog[0]).toMatchObject({ count: 2, total: 20 });
  });

  it("seeds the board with the stored columns", async () => {
    const client = new QueryClient();
    expect(await seedBoard(client, boardKey(view), view, "env-9")).toBe("semeado");
    expect(client.getQueryData(boardKey(view))).toEqual({ pipelines: [{ id: 1, name: "A" }] });
  });
});
