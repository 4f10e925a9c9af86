import { describe, expect, it } from "vitest";
import {
  containerOf,
  folderIdOfKey,
  moveInOrder,
  normalizeFolderEntries,
  orderItems,
  placeAt,
  placeBeside,
  renumber,
  takeOut,
  withOpenFlag,
  type Layout,
} from "./layoutOrder";

const LAYOUT: Layout = {
  folder_1: { position: 1, sort: { ambiente_10: 1, ambiente_11: 0, folder_3: 2 }, is_open: false },
  folder_2: 0,
  folder_3: { position: 5, sort: {} },
  ambiente_20: 1,
  ambiente_21: "x",
  ambiente_22: 0,
};

describe("reading the layout", () => {
  it.each([
    ["top level: folders first, then by place, missing and unreadable at 99999", null, ["ambiente_21", "ambiente_20", "folder_9", "folder_1", "ambiente_22", "folder_2"], ["folder_2", "folder_1", "folder_9", "ambiente_22", "ambiente_20", "ambiente_21"]],
    ["inside a folder by its sort map", "folder_1", ["ambiente_12", "ambiente_10", "ambiente_11", "folder_3"], ["folder_3", "ambiente_11", "ambiente_10", "ambiente_12"]],
    ["a bare-number folder has no inner order", "folder_2", ["note_2", "note_1"], ["note_2", "note_1"]],
  ])("orders %s", (_case, container, items, order) => expect(orderItems(LAYOUT, container, items)).toEqual(order));

  it.each([
    ["folder_12", 12],
    ["folder12", 12],
    ["folder_12_", 12],
    ["ambiente_3", null],
    ["folder_", null],
  ])("reads the folder id of %s", (key, id) => expect(folderIdOfKey(key)).toBe(id));

  it("finds the container that holds an item", () => {
    expect([containerOf(LAYOUT, "folder_3"), containerOf(LAYOUT, "ambiente_20"), containerOf(null, "ambiente_20")]).toEqual(["folder_1", null, null]);
  });
});

describe("changing the layout", () => {
  it.each([
    ["moves a top-level folder out of its place, keeping its own order and open flag", takeOut(LAYOUT, "folder_3").folder_1, { position: 1, sort: { ambiente_10: 1, ambiente_11: 0 }, is_open: false }],
    ["and drops only the position of the folder's own entry", takeOut(LAYOUT, "folder_1").folder_1, { sort: { ambiente_10: 1, ambiente_11: 0, folder_3: 2 }, is_open: false }],
    ["removes a bare-number top-level entry", "ambiente_20" in takeOut(LAYOUT, "ambiente_20"), false],
  ])("taking out %s", (_case, value, expected) => expect(value).toEqual(expected));

  it("renumbers the top level by position of objects and bare numbers, and a folder with a fresh sort", () => {
    const top = renumber(LAYOUT, null, ["folder_3", "folder_2", "ambiente_22"]);
    expect([top.folder_3, top.folder_2, top.ambiente_22]).toEqual([{ position: 0, sort: {} }, 1, 2]);
    expect(renumber(LAYOUT, "folder_1", ["ambiente_10", "ambiente_11"]).folder_1).toEqual({ position: 1, sort: { ambiente_10: 0, ambiente_11: 1 }, is_open: false });
    expect(renumber(LAYOUT, "folder_8", ["folder_2"]).folder_8).toEqual({ is_open: true, sort: { folder_2: 0 } });
    expect(renumber(LAYOUT, "folder_2", ["note_1"]).folder_2).toEqual({ is_open: true, position: 0, sort: { note_1: 0 } });
  });

  it.each([
    ["first in a folder", placeAt(LAYOUT, "folder_2", "folder_1", ["folder_3", "ambiente_11", "ambiente_10"], 0), "folder_1", { folder_2: 0, folder_3: 1, ambiente_11: 2, ambiente_10: 3 }],
    ["before a target", placeBeside(LAYOUT, "folder_3", null, ["folder_2", "folder_1"], "folder_1", false), null, ["folder_2", "folder_3", "folder_1"]],
    ["after a target", placeBeside(LAYOUT, "folder_3", null, ["folder_2", "folder_1"], "folder_2", true), null, ["folder_2", "folder_3", "folder_1"]],
    ["at the end when the target is not there", placeBeside(LAYOUT, "folder_3", null, ["folder_2", "folder_1"], "folder_7", false), null, ["folder_2", "folder_1", "folder_3"]],
  ])("places an item %s", (_case, layout, container, expected) => {
    if (container) {
      expect((layout[container] as { sort: unknown }).sort).toEqual(expected);
    } else {
      expect(orderItems(layout, null, ["folder_1", "folder_2", "folder_3"])).toEqual(expected);
      expect((layout.folder_1 as { sort: Record<string, number> }).sort).not.toHaveProperty("folder_3");
    }
  });

  it("moves within an order, sets open flags and normalises bare-number folders", () => {
    expect(moveInOrder(["a", "b", "c"], 0, 2)).toEqual(["b", "c", "a"]);
    expect(withOpenFlag(LAYOUT, "folder_2", false).folder_2).toEqual({ position: 0, sort: {}, is_open: false });
    expect(withOpenFlag(LAYOUT, "folder_1", true).folder_1).toMatchObject({ position: 1, is_open: true });
    const normal = normalizeFolderEntries({ ...LAYOUT, folder_4: 3 });
    expect([normal.folder_2, normal.folder_4, normal.ambiente_20]).toEqual([{ is_open: true, position: 0, sort: {} }, { is_open: true, position: 3, sort: {} }, 1]);
  });
});
