import { describe, expect, it } from "vitest";
import { byPlace, environmentPlace, environmentPlaceInFolder, folderLayout, LAST_PLACE } from "./sidebarStyle";

const STYLE = {
  folder_1: { position: 2, sort: { ambiente_9: 1, ambiente_8: "x" }, is_open: true },
  folder_2: 0,
  folder_3: "broken",
  ambiente_10: 1,
  ambiente_11: null,
};

describe("sidebar_style", () => {
  it.each([
    [1, { position: 2, sort: { ambiente_9: 1, ambiente_8: LAST_PLACE }, is_open: true }],
    [2, { position: 0, sort: {} }],
    [3, { position: LAST_PLACE, sort: {} }],
    [4, { position: LAST_PLACE, sort: {} }],
  ])("reads folder %i", (id, layout) => expect(folderLayout(STYLE, id)).toEqual(layout));

  it.each([
    [10, 1],
    [11, LAST_PLACE],
    [12, LAST_PLACE],
  ])("places top-level environment %i at %i", (id, place) => expect(environmentPlace(STYLE, id)).toBe(place));

  it("orders by place, missing entries last in their given order, and reads a missing object as empty", () => {
    expect(environmentPlaceInFolder(STYLE, 1, 9)).toBe(1);
    expect(byPlace([12, 10, 13], (id) => environmentPlace(STYLE, id))).toEqual([10, 12, 13]);
    expect(folderLayout(null, 1)).toEqual({ position: LAST_PLACE, sort: {} });
  });
});
