import { beforeEach, describe, expect, it } from "vitest";
import { collapsedStorageKey, readCollapsed, toggledCollapsed, writeCollapsed } from "./collapsedColumns";
import { shouldLoadNextPage, type PagingSituation } from "./pagingTrigger";

describe("collapsed columns", () => {
  const key = collapsedStorageKey(3, 9);
  beforeEach(() => localStorage.clear());

  it.each([
    ["nothing stored", null, {}],
    ["no JSON", "{oops", {}],
    ["a list", "[1]", {}],
    ["false and other values dropped", JSON.stringify({ "col-1": true, "col-2": false, "col-3": 1 }), { "col-1": true }],
  ])("reads %s", (_case, stored, expected) => {
    if (stored !== null) localStorage.setItem(key, stored);
    expect(readCollapsed(key)).toEqual(expected);
  });

  it("stores every collapsed key and removes the entry when the last one expands", () => {
    let set = toggledCollapsed(toggledCollapsed({}, "col-1", true), "col-2", true);
    writeCollapsed(key, set);
    expect(JSON.parse(localStorage.getItem("kanban_pipeline_collapsed_v1_3_9") ?? "null")).toEqual({ "col-1": true, "col-2": true });
    set = toggledCollapsed(toggledCollapsed(set, "col-1", false), "col-2", false);
    writeCollapsed(key, set);
    expect(localStorage.getItem(key)).toBeNull();
  });
});

describe("the paging trigger", () => {
  const base: PagingSituation = {
    dragging: false,
    inlineCardAtBottom: false,
    hasNextPage: true,
    fetchingNextPage: false,
    cardCount: 8,
    countAtLastTrigger: null,
    scrollTop: 0,
    clientHeight: 600,
    scrollHeight: 2000,
  };

  it.each([
    ["at 60 %", { scrollTop: 600 }, true],
    ["short of 60 % but within 800 px of the end", { scrollTop: 500, scrollHeight: 1850 }, true],
    ["near the top of a long list", { scrollTop: 100, scrollHeight: 5000 }, false],
    ["during a drag", { scrollTop: 600, dragging: true }, false],
    ["with the inline card at the bottom", { scrollTop: 600, inlineCardAtBottom: true }, false],
    ["without a next page", { scrollTop: 600, hasNextPage: false }, false],
    ["while the next page loads", { scrollTop: 600, fetchingNextPage: true }, false],
    ["again at the same card count", { scrollTop: 600, countAtLastTrigger: 8 }, false],
    ["at a new card count", { scrollTop: 600, countAtLastTrigger: 0 }, true],
  ])("%s: %s", (_case, change, loads) => {
    expect(shouldLoadNextPage({ ...base, ...change })).toBe(loads);
  });
});
