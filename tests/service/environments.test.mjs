import { describe, expect, it } from "vitest";
import { useStandIn } from "./support/standIn.mjs";

const standIn = useStandIn({ fixtures: ["default", "cards"] });

// Acme (3): Vendas (9, Ana owns it), Suporte (10, Ana comments), Financeiro (11, Ana is no member).
const UUID = "cccccccc-0000-4000-8000-000000000001";
const newEnvironment = (fields = {}) => ({ uuid: UUID, name: "Novo", user_id: 1, enterprise_id: 3, permission: "public", photo: "", folder_id: null, lead: true, color: "#3b82f6", old_environment_id: null, ...fields });
const records = async () => (await standIn.control("GET", "/environments/records")).body;
const create = (fields) => standIn.call("POST", "/environment", { body: newEnvironment(fields) });

describe("environment create", () => {
  it("creates the environment owned by its creator, answers the sequence, and answers a repeat with 409 and the row", async () => {
    const created = await create();
    expect(created.status).toBe(201);
    expect(created.body.environment).toMatchObject({ uuid: UUID, name: "Novo", permission: "public", color: "#3b82f6", user_permission: { role_environment: "owner" } });
    const { body: sync } = await standIn.call("GET", "/sync?seq=0");
    expect(created.body.seq).toBe(sync.data.seq);
    const repeat = await create();
    expect(repeat.status).toBe(409);
    expect(repeat.body.environment).toMatchObject({ id: created.body.environment.id, uuid: UUID });
    expect((await records()).environments.filter((environment) => environment.uuid === UUID)).toHaveLength(1);
  });

  it("answers a repeat of a trashed environment with its deleted_at", async () => {
    const { body } = await create();
    await standIn.call("DELETE", `/environment/${body.environment.id}`);
    const repeat = await create();
    expect(repeat.status).toBe(409);
    expect(repeat.body.environment.deleted_at).toEqual(expect.any(String));
  });

  it("trashes the environment it replaces", async () => {
    const replaced = await create({ old_environment_id: 9 });
    expect(replaced.status).toBe(201);
    expect((await records()).trash.map((environment) => environment.id)).toEqual([9]);
  });

  it.each([
    ["an empty name", { name: " " }, 422],
    ["a bad permission", { permission: "secret" }, 422],
    ["no uuid", { uuid: "x" }, 422],
    ["an enterprise the user is not in", { enterprise_id: 5 }, 403],
    ["a folder of nowhere", { folder_id: 999 }, 422],
  ])("refuses %s", async (_case, fields, status) => {
    expect((await create(fields)).status).toBe(status);
  });
});

describe("environment settings paths", () => {
  it.each([
    ["PUT", "/environment/9", { name: "Vendas 2", enterprise_id: 3, photo: "", lead: true, color: "#000", folder_id: null }, 200],
    ["PUT", "/environment/9", { name: "" }, 422],
    ["PUT", "/environment/10", { name: "x" }, 403],
    ["PUT", "/environment/11", { name: "x" }, 403],
    ["PUT", "/environment/404", { name: "x" }, 404],
    ["PUT", "/environment/color/emoji", { id: 9, color: null, photo: "🚀" }, 200],
    ["PUT", "/environment/color/emoji", { id: 10, color: "#000", photo: null }, 403],
    ["POST", "/environment/update-permission", { permission: "private", environment_id: 9, only_member: 1 }, 200],
    ["POST", "/environment/update-permission", { permission: "hidden", environment_id: 9, only_member: 0 }, 422],
    ["POST", "/environment/update-permission", { permission: "private", environment_id: 77, only_member: 0 }, 404],
    ["POST", "/permission-environment/delete-others", { environment_id: 10 }, 403],
    ["PUT", "/environment/0d1e2f3a-4b5c-4d6e-8f70-8192a3b4c5d6/field-visibility", { field: "phone", view_option: "SOMETIMES" }, 422],
    ["PUT", "/environment/1a2b3c4d-5e6f-4a7b-8c9d-0e1f2a3b4c5d/field-visibility", { field: "phone", view_option: "CARD" }, 403],
    ["POST", "/view-pipeline-user", { all_view_id: 1, user_id: 1, environment_id: 11 }, 403],
    ["POST", "/view-pipeline-user", { all_view_id: 1, user_id: 21, environment_id: 10 }, 403],
    ["DELETE", "/view-pipeline-user/55", undefined, 404],
    ["DELETE", "/environment/404", undefined, 404],
    ["DELETE", "/environment/10", undefined, 403],
    ["GET", "/environments/by-permission?min_permission=boss", undefined, 422],
  ])("%s %s %j answers %i", async (method, path, body, status) => {
    expect((await standIn.call(method, path, { body })).status).toBe(status);
  });

  it("keeps the changes: name, icon, visibility and the view rows", async () => {
    await standIn.call("PUT", "/environment/9", { body: { name: "Vendas 2", photo: "", color: "#111111", folder_id: null, lead: true } });
    await standIn.call("PUT", "/environment/color/emoji", { body: { id: 9, color: null, photo: "🚀" } });
    await standIn.call("POST", "/environment/update-permission", { body: { permission: "private", environment_id: 9, only_member: 1 } });
    const enabled = await standIn.call("POST", "/view-pipeline-user", { body: { all_view_id: 1, user_id: 1, environment_id: 9 } });
    expect((await records()).environments.find((environment) => environment.id === 9)).toMatchObject({ name: "Vendas 2", color: null, photo: "🚀", permission: "private", only_member: 1 });
    expect((await records()).view_rows).toEqual([{ id: enabled.body.data.id, all_view_id: 1, user_id: 1, environment_id: 9 }]);
    expect((await standIn.call("DELETE", `/view-pipeline-user/${enabled.body.data.id}`)).status).toBe(200);
    expect((await records()).view_rows).toEqual([]);
  });

  it("refuses to delete the enterprise's last environment, and lists by level", async () => {
    const { body } = await standIn.call("GET", "/environments/by-permission?min_permission=complete_access");
    expect(body.environments.map((environment) => environment.id)).toEqual([9]);
    // Acme keeps Suporte and Financeiro; Beta's only environment cannot go
    expect((await standIn.call("DELETE", "/environment/9", { body: { migrate_shared_cards: true } })).status).toBe(200);
    const last = await standIn.call("POST", "/environment", { body: newEnvironment({ enterprise_id: 4 }) });
    expect((await standIn.call("DELETE", `/environment/${last.body.environment.id}`)).status).toBe(403);
  });

  it("toggles a favourite", async () => {
    const first = await standIn.call("POST", "/environment/9/favorite");
    const second = await standIn.call("POST", "/environment/9/favorite");
    expect([first.body.data.is_favorite, second.body.data.is_favorite]).toEqual([true, false]);
  });
});

describe("folders", () => {
  const folder = async (name, parentId = null) => (await standIn.call("POST", "/folder", { body: { name, parent_id: parentId, enterprise_id: 3, emoji: "" } })).body.folder;
  const folderList = async () => (await standIn.call("GET", "/folder?enterprise_id=3&user_id=1")).body;

  it("answers the tree with environments in and out of folders, favourites and the layout", async () => {
    const top = await folder("Comercial");
    const sub = await folder("Leads", top.id);
    await standIn.call("POST", "/folder/move-item", { body: { item_type: "environment", item_id: 9, target_folder_id: sub.id, position: 0 } });
    await standIn.call("POST", "/environment/9/favorite");
    const style = { [`folder_${top.id}`]: { position: 0, sort: { ambiente_9: 0 }, is_open: true }, ambiente_10: 1 };
    const saved = await standIn.call("PUT", "/folder/sidebar-style", { body: { sidebar_style: style } });
    expect(saved.body).toEqual({ data: { sidebar_style: style } });
    const list = await folderList();
    expect(list.folders).toEqual([{ folder: expect.objectContaining({ id: top.id, children: [expect.objectContaining({ id: sub.id, environments: [expect.objectContaining({ id: 9 })] })] }) }]);
    expect(list.environments.map((environment) => environment.id)).toEqual([10]);
    expect(list.favorite_environments.map((environment) => environment.id)).toEqual([9]);
    expect(list.sidebar_style).toEqual(style);
  });

  it("moves a folder by GET, never into itself or below it; the list follows; deleting frees its environments", async () => {
    const top = await folder("A");
    const sub = await folder("B", top.id);
    const other = await folder("C");
    expect((await standIn.call("GET", `/folder/move-folder-to-folder?folder_id=${top.id}&folder_to_id=${sub.id}`)).status).toBe(422);
    await standIn.call("GET", `/folder/move-folder-to-folder?folder_id=${sub.id}&folder_to_id=${other.id}`);
    const nesting = (await folderList()).folders.map(({ folder: { id, children } }) => [id, children.map((child) => [child.id, child.parent_id])]);
    expect(nesting).toEqual([
      [top.id, []],
      [other.id, [[sub.id, other.id]]],
    ]);
    expect((await standIn.call("GET", `/folder/move-folder-to-folder?folder_id=${sub.id}&folder_to_id=null`)).body.folder.parent_id).toBeNull();
    await standIn.call("PUT", "/environment/9", { body: { name: "Vendas", folder_id: top.id } });
    expect((await standIn.call("DELETE", `/folder/${top.id}`)).status).toBe(200);
    expect((await records()).environments.find((environment) => environment.id === 9).folder_id).toBeNull();
    expect((await standIn.call("GET", `/folder/${top.id}`)).status).toBe(404);
  });

  it.each([
    ["POST", "/folder", { name: "", parent_id: null, enterprise_id: 3 }, 422],
    ["POST", "/folder", { name: "X", parent_id: null, enterprise_id: 5 }, 403],
    ["PUT", "/folder/999", { name: "X" }, 404],
    ["POST", "/folder/move-item", { item_type: "card", item_id: 9, target_folder_id: null }, 422],
    ["POST", "/folder/move-item", { item_type: "environment", item_id: 10, target_folder_id: null }, 403],
    ["PUT", "/folder/sidebar-style", { sidebar_style: [] }, 422],
  ])("%s %s %j answers %i", async (method, path, body, status) => {
    expect((await standIn.call(method, path, { body })).status).toBe(status);
  });
});
