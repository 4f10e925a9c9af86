import { afterEach, describe, expect, it, vi } from "vitest";
import { compareRoles, reachesRole, roleRank } from "./environmentRole";

describe("environment role ladder", () => {
  afterEach(() => vi.restoreAllMocks());

  it.each([
    ["owner", 4],
    ["Owner ", 4],
    ["complete_access", 3],
    ["edit", 2],
    ["COMMENT", 1],
    ["view", 0],
    ["admin", 0],
    [null, 0],
    [7, 0],
  ])("ranks %j as %i", (role, rank) => {
    vi.spyOn(console, "warn").mockImplementation(() => undefined);
    expect(roleRank(role)).toBe(rank);
  });

  it("warns once per non-canonical text however often it is read, never for non-texts", () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => undefined);
    roleRank("gerente");
    roleRank("gerente");
    roleRank(undefined);
    expect(warn).toHaveBeenCalledTimes(1);
    expect(warn.mock.calls[0]?.[0]).toContain('non-canonical role_environment "gerente"');
  });

  it("reaches levels up the ladder, and nothing without a role", () => {
    expect(reachesRole("complete_access", "edit")).toBe(true);
    expect(reachesRole("comment", "edit")).toBe(false);
    expect(reachesRole(undefined, "view")).toBe(false);
    expect(["view", "mystery", "owner", "edit"].sort(compareRoles)).toEqual(["owner", "edit", "view", "mystery"]);
  });
});
