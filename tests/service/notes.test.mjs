import { describe, expect, it } from "vitest";
import { ACME, BRUNO_TOKEN, useStandIn } from "./support/standIn.mjs";

// Ana's folders: Projetos (71) holding Clientes (72), and Pessoal (73); Bruno shares 9006 with her.
const standIn = useStandIn({ fixtures: ["default", "settings", "notes"] });

const page = async (filter = "", scope = "mine") => (await standIn.call("GET", `/notes/user/1/enterprise/3?filter=${filter}&scope=${scope}&page=1`)).body;
const call = (method, path, body) => standIn.call(method, path, { body, enterprise: ACME });
const names = (folders) => folders.map((folder) => [folder.name, folder.notes.map((note) => note.id), names(folder.children)]);

describe("the users' notes", () => {
  it("answers the tree of the filter with its total, and the counts of the other lists", async () => {
    const tree = await page();
    expect(names(tree.folders)).toEqual([
      ["Projetos", [9001], [["Clientes", [9002], []]]],
      ["Pessoal", [], []],
    ]);
    expect(tree.root_notes.map((note) => note.id)).toEqual([9003, 9004]);
    expect(tree).toMatchObject({ total_notes: 4, my_notes_style: {}, has_more: false });
    expect([(await page("pinned")).total_notes, (await page("archived")).total_notes, (await page("", "shared")).total_notes]).toEqual([1, 1, 1]);
  });

  it("creates, renames, moves and deletes folders, refusing a move below itself and a sixth level", async () => {
    const created = await call("POST", "/folder-note", { name: "Nova", emoji: "📁", color: null, parent_id: 72 });
    expect(created).toMatchObject({ status: 201, body: { data: { name: "Nova", parent_id: 72, enterprise_id: 3 } } });
    const id = created.body.data.id;
    expect((await call("PUT", `/folder-note/${id}`, { name: "Renomeada", color: "#2563eb" })).body.data).toMatchObject({ name: "Renomeada", emoji: "📁", color: "#2563eb" });
    expect((await call("POST", "/folder-note/move", { folder_id: 71, folder_to_id: id })).status).toBe(422);
    expect((await call("POST", "/folder-note/move", { folder_id: 72, folder_to_id: null })).status).toBe(200);
    expect(names((await page()).folders).map(([name]) => name)).toEqual(["Projetos", "Clientes", "Pessoal"]);

    let parent = 73;
    for (let level = 1; level <= 4; level += 1) parent = (await call("POST", "/folder-note", { name: `N${level}`, parent_id: parent })).body.data.id;
    expect((await call("POST", "/folder-note", { name: "Fundo demais", parent_id: parent })).status).toBe(422);

    expect((await call("DELETE", "/folder-note/72")).status).toBe(200);
    const after = await page();
    expect(after.root_notes.map((note) => note.id)).toEqual(expect.arrayContaining([9002]));
    expect((await call("DELETE", "/folder-note/72")).status).toBe(404);
  });

  it("moves and excludes notes, keeps the layout, and moves items of either kind", async () => {
    expect((await call("POST", "/folder-note/move-note", { note_id: 9003, folder_note_id: 73 })).body.data.folder_note_id).toBe(73);
    expect((await call("PUT", "/note/9001/excluded")).body.data.excluded).toBe(true);
    expect((await page("excluded")).notes.map((note) => note.id)).toEqual([9001]);
    const style = { folder_73: { position: 0, sort: { note_9003: 0 } }, folder_71: { position: 1, sort: {} } };
    expect((await call("PUT", "/notes/my-notes-style", { my_notes_style: style })).body).toEqual({ my_notes_style: style });
    expect((await call("POST", "/notes/move-item", { item_type: "folder", item_id: 73, target_folder_id: 71, position: 0 })).body.data.parent_id).toBe(71);
    expect((await call("POST", "/notes/move-item", { item_type: "note", item_id: 9004, target_folder_id: 73, position: 1 })).body.data.folder_note_id).toBe(73);
    const tree = await page();
    expect(tree.my_notes_style).toEqual(style);
    expect(names(tree.folders)).toEqual([["Projetos", [], [["Clientes", [9002], []], ["Pessoal", [9003, 9004], []]]]]);
  });

  it.each([
    ["another user's note", "PUT", "/note/9006/excluded", undefined, 404],
    ["a move into an unknown folder", "POST", "/folder-note/move-note", { note_id: 9003, folder_note_id: 999 }, 404],
    ["a folder without a name", "POST", "/folder-note", { name: " " }, 422],
    ["an item of no kind", "POST", "/notes/move-item", { item_type: "card", item_id: 1 }, 422],
    ["a layout that is no object", "PUT", "/notes/my-notes-style", { my_notes_style: [1] }, 422],
  ])("refuses %s", async (_case, method, path, body, status) => {
    expect((await call(method, path, body)).status).toBe(status);
  });

  it("keeps another user's folders out of reach", async () => {
    expect((await standIn.call("PUT", "/folder-note/71", { body: { name: "x" }, token: BRUNO_TOKEN, enterprise: ACME })).status).toBe(404);
  });
});
