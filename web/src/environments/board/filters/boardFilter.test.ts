import fc from "fast-check";
import { describe, expect, it } from "vitest";
import { EMPTY_HASH, emptyBoardFilter, filterHash, mergeFilters, normalizeBoardFilter, withDefaultFilter, type BoardFilter } from "./boardFilter";
import { readViewFilterMap } from "./viewFilterMaps";

const day = fc.date({ min: new Date("2020-01-01"), max: new Date("2030-12-31"), noInvalidDate: true }).map((date) => date.toISOString().slice(0, 10));
const ids = fc.uniqueArray(fc.string({ minLength: 1, maxLength: 4 }), { maxLength: 5 });
const filterArb: fc.Arbitrary<BoardFilter> = fc.record({
  responsible: ids,
  priority: ids,
  tags: ids,
  status: ids,
  created_by: ids,
  duedate_from: fc.option(day, { nil: null }),
  duedate_to: fc.option(day, { nil: null }),
  created_from: fc.option(day, { nil: null }),
  created_to: fc.option(day, { nil: null }),
  conclusion_from: fc.option(day, { nil: null }),
  conclusion_to: fc.option(day, { nil: null }),
});

describe("filter hash", () => {
  it("ignores the order of every list", () => {
    fc.assert(
      fc.property(filterArb, fc.func(fc.integer()), (filter, order) => {
        const shuffle = (list: string[]) => [...list].sort((a, b) => order(a) - order(b) || (a < b ? -1 : 1));
        const shuffled = { ...filter, responsible: shuffle(filter.responsible), tags: shuffle(filter.tags), created_by: shuffle(filter.created_by) };
        expect(filterHash(shuffled)).toBe(filterHash(filter));
      }),
    );
  });

  it("is __EMPTY__ for every empty shape and for nothing else", () => {
    const emptyShapes = fc.constantFrom<unknown>(null, undefined, "", 7, [], {}, { responsible: null, tags: "", status: [], duedate: { from: "" } }, { priority: { values: [] } });
    fc.assert(
      fc.property(emptyShapes, (shape) => {
        expect(filterHash(normalizeBoardFilter(shape))).toBe(EMPTY_HASH);
      }),
    );
    fc.assert(
      fc.property(filterArb, (filter) => {
        const empty = Object.values(filter).every((value) => value === null || (Array.isArray(value) && value.length === 0));
        expect(filterHash(filter) === EMPTY_HASH).toBe(empty);
      }),
    );
  });
});

describe("merging filters", () => {
  it("keeps each value once in order of first appearance and the last date set", () => {
    fc.assert(
      fc.property(fc.array(filterArb, { minLength: 1, maxLength: 4 }), (filters) => {
        const merged = mergeFilters(filters);
        expect(merged.tags).toEqual([...new Set(filters.flatMap((filter) => filter.tags))]);
        const lastDue = filters.map((filter) => filter.duedate_from).filter((date) => date !== null).at(-1) ?? null;
        expect(merged.duedate_from).toBe(lastDue);
      }),
    );
  });

  it("leaves a side unchanged when the other is empty", () => {
    fc.assert(
      fc.property(filterArb, (filter) => {
        expect(mergeFilters([emptyBoardFilter(), filter])).toEqual(filter);
        expect(mergeFilters([filter, emptyBoardFilter()])).toEqual(filter);
      }),
    );
  });

  it("sends the base's dates before the default's and joins the lists", () => {
    const base = { ...emptyBoardFilter(), tags: ["2"], duedate_from: "2025-02-01" };
    const defaults = { ...emptyBoardFilter(), tags: ["1", "2"], duedate_from: "2025-01-01", created_to: "2025-03-01" };
    expect(withDefaultFilter(base, defaults)).toMatchObject({ tags: ["2", "1"], duedate_from: "2025-02-01", created_to: "2025-03-01" });
    expect(withDefaultFilter(base, null)).toBe(base);
  });
});

describe("normalising a filter", () => {
  it("reads every list shape the same", () => {
    const shapes = fc.constantFrom<[unknown, string[]]>(
      [["a", 2], ["a", "2"]],
      [{ values: [3, "b"] }, ["3", "b"]],
      ["solo", ["solo"]],
      [5, ["5"]],
      [null, []],
      ["", []],
      [{ other: 1 }, []],
    );
    fc.assert(
      fc.property(shapes, fc.constantFrom("responsible", "priority", "tags", "status", "created_by"), ([shape, expected], field) => {
        expect(normalizeBoardFilter({ [field]: shape })[field as "tags"]).toEqual(expected);
      }),
    );
  });

  it.each([
    [{ duedate: { from: "2025-01-01" } }, { duedate_from: "2025-01-01", duedate_to: null }],
    [{ due_date: { from: "2025-01-01", to: "2025-01-09" } }, { duedate_from: "2025-01-01", duedate_to: "2025-01-09" }],
    [{ createdat: { to: "2025-02-02" } }, { created_from: null, created_to: "2025-02-02" }],
    [{ created: { from: "2025-02-01" } }, { created_from: "2025-02-01" }],
    [{ created_at: { from: "2025-02-03", to: "" } }, { created_from: "2025-02-03", created_to: null }],
    [{ conclusion: { from: "2025-03-01", to: "2025-03-02" } }, { conclusion_from: "2025-03-01", conclusion_to: "2025-03-02" }],
    [{ duedate_from: "2025-04-01", conclusion_to: 7, created_to: "" }, { duedate_from: "2025-04-01", conclusion_to: null, created_to: null }],
  ])("reads the dates of %j", (shape, expected) => {
    expect(normalizeBoardFilter(shape)).toMatchObject(expected);
  });
});

describe("per-view maps", () => {
  const tagged = { ...emptyBoardFilter(), tags: ["4"] };
  it.each([
    ["a map by view", { list: { filter: { tags: [4] }, updated_at: "t", updated_by: { id: 2, name: "Ana" } } }, "list", { updated_at: "t", updated_by: { id: 2, name: "Ana" } }],
    ["a map under data", { data: { kanban: { filters: { tags: "4" }, updated_at: "t" } } }, "kanban", { updated_at: "t", updated_by: null }],
    ["one entry without view keys", { filter: { tags: ["4"] }, updated_by: { id: 3, name: "Bia" } }, "kanban", { updated_by: { id: 3, name: "Bia" } }],
    ["a bare filter", { tags: ["4"] }, "kanban", { updated_at: null, updated_by: null }],
  ])("reads %s", (_case, answer, view, entry) => {
    expect(readViewFilterMap(answer)[view as "kanban"]).toEqual({ filter: tagged, ...entry, ...("updated_at" in entry ? {} : { updated_at: null }) });
  });
});
