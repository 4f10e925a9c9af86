import { parseAsArrayOf, parseAsString, parseAsStringLiteral } from "nuqs";
import { describe, expect, it } from "vitest";
import { BOARD_URL_FIELDS } from "./boardUrlFields";
import { holdsUrlState, readStoredUrlState, type UrlState } from "./viewUrlState";

// A view with fields of its own: a sort with a third field, a list the board has not.
const GALLERY_FIELDS = {
  search: parseAsString.withDefault(""),
  sort_by: parseAsStringLiteral(["sort", "created_at", "title"] as const).withDefault("sort"),
  column: parseAsArrayOf(parseAsString).withDefault([]),
  duedate_from: parseAsString,
};

describe("a stored URL state read over a view's own fields", () => {
  it.each([
    ["typed values kept, lists as texts", { sort_by: "title", column: [3, "4"], duedate_from: "2025-01-01", search: "ata" }, { search: "ata", sort_by: "title", column: ["3", "4"], duedate_from: "2025-01-01" }],
    ["an unknown sort, a list that is no list and an empty text left out", { sort_by: "due", column: "3", search: "" }, { search: null, sort_by: null, column: [], duedate_from: null }],
    ["another view's fields ignored", { status: ["pending"], order: "desc" }, { search: null, sort_by: null, column: [], duedate_from: null }],
  ])("%s", (_case, stored, expected) => {
    expect(readStoredUrlState(GALLERY_FIELDS, stored)).toEqual(expected);
  });

  it.each([null, "text", ["a"]])("reads %j as nothing", (stored) => {
    expect(readStoredUrlState(GALLERY_FIELDS, stored)).toBeNull();
  });

  it("reads the board's sort fields typed: an order outside asc and desc is dropped", () => {
    expect(readStoredUrlState(BOARD_URL_FIELDS, { order: "desc", sort_by: "title", tags: ["1"] })).toMatchObject({ order: "desc", sort_by: null, tags: ["1"], status: [] });
  });
});

describe("whether the address holds a view's state", () => {
  const defaults: UrlState<typeof GALLERY_FIELDS> = { search: "", sort_by: "sort", column: [], duedate_from: null };
  it.each<[string, Partial<UrlState<typeof GALLERY_FIELDS>>, boolean]>([
    ["every field at its default", {}, false],
    ["a list set", { column: ["3"] }, true],
    ["the sort changed", { sort_by: "title" }, true],
    ["a date set", { duedate_from: "2025-01-01" }, true],
  ])("%s", (_case, change, holds) => {
    expect(holdsUrlState(GALLERY_FIELDS, { ...defaults, ...change })).toBe(holds);
  });
});
