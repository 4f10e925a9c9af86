import { describe, expect, it } from "vitest";
import type { Environment, FolderAnswer } from "../../../environments/environmentRecords";
import type { Layout } from "../../layoutOrder";
import { environmentTree } from "./environmentTree";
import { moveFolderInAnswer, planDrop, TOP_DROP_ZONE, type DropPlan } from "./treeDrop";

const env = (id: number) => ({ id, uuid: `u-${id}`, name: `E${id}` }) as Environment;

// 1 ─ 3 ─ 5 ─ 6 (levels 0..3), 1 holds 10 and 11; 2 holds 12 and sub-folder 4; top level: 20, 21
const ANSWER: FolderAnswer = {
  folders: [
    {
      folder: {
        id: 1,
        name: "A",
        parent_id: null,
        environments: [env(10), env(11)],
        children: [{ id: 3, name: "C", parent_id: 1, children: [{ id: 5, name: "E", parent_id: 3, children: [{ id: 6, name: "F", parent_id: 5 }] }] }],
      },
    },
    { folder: { id: 2, name: "B", parent_id: null, environments: [env(12)], children: [{ id: 4, name: "D", parent_id: 2 }] } },
  ],
  environments: [env(20), env(21)],
  favorite_environments: [],
};
const LAYOUT: Layout = { folder_1: { position: 0, sort: { ambiente_10: 0, ambiente_11: 1 } }, folder_2: 1, ambiente_20: 0, ambiente_21: 1 };
const tree = environmentTree({ ...ANSWER, sidebar_style: LAYOUT });
const ROW = { top: 100, height: 40 };
const at = (fraction: number) => ({ ...ROW, y: ROW.top + ROW.height * fraction });
const plan = (a: string, b: string | null, pointer = at(0.9), open: Record<string, boolean> = {}) => planDrop(tree, LAYOUT, open, a, b, pointer);
const layoutOf = (result: DropPlan) => (result.kind === "layout" ? result.layout : null);

describe("a drop in the tree", () => {
  it.each([
    ["nothing under the pointer", plan("folder_1", null)],
    ["onto itself", plan("ambiente_20", "ambiente_20")],
    ["a top-level folder onto a top-level environment", plan("folder_1", "ambiente_20")],
    ["a folder into itself", plan("folder_3", "folder_3", at(0.5))],
    ["a folder into one of its descendants", plan("folder_3", "folder_5", at(0.5))],
    ["a folder below the last level", plan("folder_4", "folder_6", at(0.5))],
    ["a folder with sub-folders too deep for its target", plan("folder_3", "folder_4", at(0.5))],
  ])("does nothing for %s", (_case, result) => expect(result).toEqual({ kind: "none" }));

  it("reorders top-level folders with their open state, and top-level environments", () => {
    expect(layoutOf(plan("folder_2", "folder_1", at(0.5), { 2: true }))).toMatchObject({
      folder_2: { position: 0, is_open: true, sort: {} },
      folder_1: { position: 1, is_open: false, sort: { ambiente_10: 0, ambiente_11: 1 } },
    });
    expect(layoutOf(plan("ambiente_21", "ambiente_20"))).toMatchObject({ ambiente_21: 0, ambiente_20: 1, folder_2: { is_open: true, position: 1, sort: {} } });
  });

  it("reorders a folder's own environments, open unless told otherwise, keeping its sub-folders first", () => {
    expect(layoutOf(plan("ambiente_11", "ambiente_10"))?.folder_1).toEqual({ position: 0, is_open: true, sort: { folder_3: 0, ambiente_11: 1, ambiente_10: 2 } });
  });

  it.each([
    ["onto an environment of another folder: there, at its index", "ambiente_10", "ambiente_12", { targetFolderId: 2, position: 0 }],
    ["onto a folder row: into that folder, at the end", "ambiente_20", "folder_1", { targetFolderId: 1, position: 2 }],
    ["onto a top-level environment: to the top level at its index", "ambiente_12", "ambiente_21", { targetFolderId: null, position: 1 }],
  ])("moves an environment dropped %s", (_case, a, b, move) => expect(plan(a, b)).toMatchObject({ kind: "move-environment", environmentId: Number(a.slice(9)), ...move }));

  it.each([
    ["the middle of a folder's row: first in that folder, and moved there", "folder_4", "folder_1", at(0.5), "folder_1", { folder_4: 0, folder_3: 1, ambiente_10: 2, ambiente_11: 3 }, 1],
    ["the upper quarter of a folder's row: just before it, in its container", "folder_4", "folder_3", at(0.1), "folder_1", { folder_4: 0, folder_3: 1, ambiente_10: 2, ambiente_11: 3 }, 1],
    ["the lower half of an environment's row: just after it", "folder_4", "ambiente_10", at(0.8), "folder_1", { folder_3: 0, ambiente_10: 1, folder_4: 2, ambiente_11: 3 }, 1],
    ["the top-level zone: at the end of the top level", "folder_3", TOP_DROP_ZONE, null, null, null, null],
  ])("puts a folder dropped on %s", (_case, a, b, pointer, container, sort, target) => {
    const result = planDrop(tree, LAYOUT, {}, a, b, pointer);
    expect(result.kind).toBe("layout");
    if (result.kind !== "layout") return;
    if (container) expect(result.layout[container]).toMatchObject({ sort });
    else expect(result.layout.folder_3).toMatchObject({ position: 4 });
    expect(result.folderMove).toEqual({ folderId: Number(a.slice(7)), targetFolderId: target });
  });

  it("sends no folder move when the folder stays in its container", () => {
    const result = plan("folder_3", "ambiente_11", at(0.8));
    expect(result).toMatchObject({ kind: "layout", layout: { folder_1: { sort: { ambiente_10: 0, ambiente_11: 1, folder_3: 2 } } } });
    expect(result).not.toHaveProperty("folderMove");
  });

  it("moves a folder in the cached answer, keeping what is below it", () => {
    const moved = moveFolderInAnswer(ANSWER, 3, 2);
    expect(moved.folders.map(({ folder }) => [folder.id, (folder.children ?? []).map((child) => child.id)])).toEqual([
      [1, []],
      [2, [4, 3]],
    ]);
    expect(moved.folders[1]?.folder.children?.[1]).toMatchObject({ parent_id: 2, children: [{ id: 5 }] });
    expect(moveFolderInAnswer(ANSWER, 4, null).folders.map(({ folder }) => folder.id)).toEqual([1, 2, 4]);
  });
});
