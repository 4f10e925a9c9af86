import { describe, expect, it } from "vitest";
import { useStandIn } from "./support/standIn.mjs";

const standIn = useStandIn({ fixtures: ["default", "cards"] });

// Vendas (9): Ana is its owner; Suporte (10): Ana may only comment; Financeiro (11): Ana is no member.
const call = (method, path, body) => standIn.call(method, path, { body });

describe("default and session filters", () => {
  it("keeps one entry per view key, the default filter with its author", async () => {
    expect((await call("GET", "/environments/9/default-filter")).body).toEqual({});
    const saved = await call("PUT", "/environments/9/default-filter?view=list", { filter: { tags: ["31"] } });
    expect(saved.body.list).toMatchObject({ filter: { tags: ["31"] }, updated_by: { id: 1 } });
    await call("PUT", "/environments/9/default-filter", { filter: { status: ["pending"] } });
    expect(Object.keys((await call("GET", "/environments/9/default-filter")).body).sort()).toEqual(["kanban", "list"]);

    await call("PUT", "/environments/9/my-session-filters?view=calendar", { filters: { priority: ["Alta"] } });
    expect((await call("GET", "/environments/9/my-session-filters")).body.calendar).toMatchObject({ filters: { priority: ["Alta"] } });
    const caio = await standIn.call("GET", "/environments/10/my-session-filters", { token: "fixture-token-caio" });
    expect(caio.body).toEqual({});
  });

  it.each([
    ["the default filter below complete access", "PUT", "/environments/10/default-filter", { filter: {} }, 403],
    ["an environment of others", "GET", "/environments/11/my-session-filters", undefined, 403],
    ["an unknown view key", "PUT", "/environments/9/my-session-filters?view=board", { filters: {} }, 422],
    ["a filter that is no object", "PUT", "/environments/9/default-filter", { filter: ["a"] }, 422],
  ])("refuses %s", async (_case, method, path, body, status) => {
    expect((await call(method, path, body)).status).toBe(status);
  });
});

describe("saved views", () => {
  it("lists the environment's views and keeps their filters and display settings", async () => {
    const [board] = (await call("GET", "/environments/9/views")).body.data;
    expect(board).toMatchObject({ environment_id: 9, name: "Quadro", type: "kanban", is_default: true, filters: null, display_settings: {} });
    await call("PUT", `/environments/9/views/${board.id}/filters`, { filters: { tags: ["31"] } });
    const answer = await call("PUT", `/environments/9/views/${board.id}/display-settings`, { display_settings: { size: "G" } });
    expect(answer.body.data).toMatchObject({ filters: { tags: ["31"] }, display_settings: { size: "G" } });
    expect((await call("GET", "/environments/9/views")).body.data[0]).toEqual(answer.body.data);
  });

  it("refuses changes below edit and to unknown views", async () => {
    const [view] = (await call("GET", "/environments/10/views")).body.data;
    expect((await call("PUT", `/environments/10/views/${view.id}/filters`, { filters: {} })).status).toBe(403);
    expect((await call("PUT", "/environments/9/views/1/filters", { filters: {} })).status).toBe(404);
  });
});

describe("column visibility and tags", () => {
  it("keeps one column visibility object per user", async () => {
    expect((await call("GET", "/environment/preferences/column-visibility")).body).toEqual({ data: {} });
    await call("PATCH", "/environment/preferences/column-visibility", { column_visibility: { tags: false, input_4: true } });
    expect((await call("GET", "/environment/preferences/column-visibility")).body).toEqual({ data: { tags: false, input_4: true } });
    expect((await standIn.call("GET", "/environment/preferences/column-visibility", { token: "fixture-token-caio" })).body).toEqual({ data: {} });
    expect((await call("PATCH", "/environment/preferences/column-visibility", { column_visibility: { tags: "no" } })).status).toBe(422);
  });

  it("answers an environment's tags from the card store", async () => {
    expect((await call("GET", "/environment/9/tags")).body.tags.map((tag) => tag.id)).toEqual([31]);
    expect((await call("GET", "/environment/10/tags")).body).toEqual({ tags: [] });
    expect((await call("GET", "/environment/11/tags")).status).toBe(403);
  });
});
