import { describe, expect, it } from "vitest";
import type { Environment } from "../../core/currentEnvironment/environment";
import { isColourlessColumn, isPicturePhoto, viewTypeOfSegment, VIEW_ROUTE_SEGMENTS } from "./boardRecords";
import { environmentPermission, sortMembers } from "./environmentAccess";
import { guardAllows } from "./environmentPermissionGuard";

const withRole = (role: string | null, access = true) =>
  ({ id: 1, uuid: "u", name: "E", card_painel_size: "sidebar", annex_grid_size: null, user_permission: access ? { role_environment: role } : undefined }) as Environment;

describe("environment permission", () => {
  it.each([
    ["owner", true, true, true],
    ["complete_access", false, true, true],
    ["edit", false, false, true],
    ["comment", false, false, false],
  ])("%s: manage %s, complete_access %s, edit %s", (role, manage, complete, edit) => {
    const permission = environmentPermission(withRole(role));
    expect([permission.canManageEnvironment, permission.hasMinPermission("complete_access"), permission.hasMinPermission("edit")]).toEqual([manage, complete, edit]);
  });

  it("allows nothing without an access record, not even view", () => {
    const permission = environmentPermission(withRole("owner", false));
    expect([permission.canManageEnvironment, permission.hasMinPermission("view"), permission.hasPermission("owner")]).toEqual([false, false, false]);
    expect(environmentPermission(null).hasMinPermission("view")).toBe(false);
  });

  it.each([
    ["exact levels win over a minimum they miss", "edit", { allowedPermissions: ["edit" as const], minPermission: "owner" as const }, true],
    ["exact levels are exact, never a union with the minimum", "owner", { allowedPermissions: ["edit" as const], minPermission: "view" as const }, false],
    ["the minimum when no levels are given", "comment", { minPermission: "comment" as const }, true],
    ["complete_access by default", "edit", {}, false],
    ["complete_access by default, reached", "owner", {}, true],
  ])("guard: %s", (_case, role, rule, shown) => {
    expect(guardAllows(environmentPermission(withRole(role)), rule)).toBe(shown);
  });
});

describe("member ordering", () => {
  it("orders by level, then by name ignoring case and accents; drops entries without a user", () => {
    const member = (role: string, name: string) => ({ role_environment: role, user: { id: name.length, name } });
    const sorted = sortMembers([member("view", "Ana"), member("edit", "Érica"), member("mystery", "Aaron"), member("edit", "eduardo"), { role_environment: "owner" }, member("owner", "Zé")]);
    expect(sorted.map((entry) => entry.user.name)).toEqual(["Zé", "eduardo", "Érica", "Ana", "Aaron"]);
  });
});

describe("board records", () => {
  it.each([
    ["#FFFFFF", true],
    ["#fff", true],
    ["", true],
    [null, true],
    ["#3b82f6", false],
  ])("column colour %j is colourless: %s", (color, colourless) => expect(isColourlessColumn(color)).toBe(colourless));

  it.each([
    ["https://img/x.png", true],
    ["/storage/a.png", true],
    ["🚀", false],
    ["", false],
  ])("photo %j is a picture: %s", (photo, picture) => expect(isPicturePhoto(photo)).toBe(picture));

  it("reads every view route segment back to its type", () => {
    for (const [type, segment] of Object.entries(VIEW_ROUTE_SEGMENTS)) expect(viewTypeOfSegment(segment)).toBe(type);
    expect(viewTypeOfSegment("whatsapp")).toBeUndefined();
  });
});
