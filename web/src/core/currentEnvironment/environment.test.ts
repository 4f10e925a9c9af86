import { QueryClient } from "@tanstack/react-query";
import { describe, expect, it, vi } from "vitest";
import { toast } from "../../kit/toast";
import { environmentFromAnswer, normalizeEnvironment } from "./environment";
import { environmentChannelHandlers } from "./environmentEvents";
import { setLevelFieldOption, setFieldOption } from "./fieldVisibility";

const BASE = { id: 9, uuid: " u-1 ", name: "Vendas" };

describe("normalizeEnvironment", () => {
  it.each([
    [{ ...BASE, id: "9" }, { id: 9, uuid: "u-1", card_painel_size: "sidebar", annex_grid_size: null }],
    [{ ...BASE, user_preferences: { card_painel_size: "full", annex_grid_size: "G" } }, { card_painel_size: "full", annex_grid_size: "G" }],
    [{ ...BASE, user_permission: { card_painel_size: "modal" } }, { card_painel_size: "modal" }],
  ])("settles %j", (record, expected) => {
    expect(normalizeEnvironment(record)).toMatchObject(expected);
  });

  it("replaces an unknown panel size and drops an unknown attachment grid", () => {
    const environment = normalizeEnvironment({ ...BASE, card_painel_size: "huge", annex_grid_size: "XL" });
    expect(environment?.card_painel_size).toBe("sidebar");
    expect(environment?.annex_grid_size).toBeNull();
  });

  it.each([
    ["without a name", { id: 9, uuid: "u" }],
    ["with an empty name", { ...BASE, name: "" }],
    ["with an infinite id", { ...BASE, id: Infinity }],
    ["with a blank uuid", { ...BASE, uuid: "  " }],
    ["with an id that is no number", { ...BASE, id: "nine" }],
    ["that is a list", [BASE]],
  ])("rejects a record %s", (_case, record) => {
    expect(normalizeEnvironment(record)).toBeNull();
  });
});

describe("environmentFromAnswer", () => {
  const crumbs = [{ id: 3, name: "Pasta", type: "FOLDER" }];
  it.each([
    ["the record", BASE],
    ["a list", [BASE]],
    ["{environment}", { environment: BASE, breadcrumb: crumbs }],
    ["{environment: list}", { environment: [BASE], breadcrumb: crumbs }],
    ["{environment: {environment}}", { environment: { environment: BASE }, breadcrumb: crumbs }],
  ])("reads %s", (_shape, answer) => {
    expect(environmentFromAnswer(answer)).toMatchObject({ id: 9, uuid: "u-1", name: "Vendas" });
  });

  it("attaches the breadcrumb beside the environment and drops an answer that fails normalisation", () => {
    expect(environmentFromAnswer({ environment: BASE, breadcrumb: crumbs })?.breadcrumb).toEqual(crumbs);
    expect(environmentFromAnswer({ environment: { ...BASE, name: " " } })).toBeNull();
    expect(environmentFromAnswer(null)).toBeNull();
  });
});

describe("field options", () => {
  const environment = normalizeEnvironment({ ...BASE, fields: { native_fields: [], custom_fields: [{ key: "c1", label: "C", view_option: "BOTH" }] } });
  if (!environment) throw new Error("fixture");

  it("changes the list that holds the field and adds an unknown field to the native ones", () => {
    const changed = setFieldOption(setFieldOption(environment, "c1", "NONE"), "due", "CARD");
    expect(changed.fields?.custom_fields).toEqual([{ key: "c1", label: "C", view_option: "NONE" }]);
    expect(changed.fields?.native_fields).toEqual([{ key: "due", label: "due", view_option: "CARD" }]);
  });

  it("removes a level's entry when the option becomes BOTH", () => {
    const hidden = setLevelFieldOption(environment, "c1", "NONE", "1");
    expect(hidden.fields_by_level?.["1"]?.custom_fields).toEqual([{ key: "c1", label: "c1", view_option: "NONE" }]);
    expect(setLevelFieldOption(hidden, "c1", "BOTH", "1").fields_by_level?.["1"]?.custom_fields).toEqual([]);
  });
});

describe("the environment channel", () => {
  const current = normalizeEnvironment({ ...BASE, id: 9 });
  function handlers() {
    const deps = {
      queryClient: new QueryClient(),
      environment: () => current,
      userId: () => 1,
      refreshEnvironment: vi.fn(() => Promise.resolve()),
      leaveEnvironment: vi.fn(),
    };
    vi.spyOn(console, "log").mockImplementation(() => undefined);
    return { deps, on: environmentChannelHandlers(deps)["environment.permission.updated"] };
  }

  it("sends the user away from an environment they lost", () => {
    const error = vi.spyOn(toast, "error");
    const { deps, on } = handlers();
    on?.({ environment_id: 9, user_id: 1, role_environment: null });
    expect(error).toHaveBeenCalledWith("Sem permissão para acessar o ambiente", { id: "no_permission_to_access_environment" });
    expect(deps.leaveEnvironment).toHaveBeenCalledOnce();
    expect(deps.refreshEnvironment).not.toHaveBeenCalled();
  });

  it.each([
    ["another user's change", { environment_id: 9, user_id: 2, role_environment: null }, 1],
    ["a new role", { environment_id: 9, user_id: 1, role_environment: "member" }, 1],
    ["another environment", { environment_id: 8, user_id: 1, role_environment: null }, 0],
  ])("refreshes on %s only when it is the current environment", (_case, event, refreshes) => {
    const { deps, on } = handlers();
    on?.(event);
    expect(deps.leaveEnvironment).not.toHaveBeenCalled();
    expect(deps.refreshEnvironment).toHaveBeenCalledTimes(refreshes);
  });
});
