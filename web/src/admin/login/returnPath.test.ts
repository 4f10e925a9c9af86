import { describe, expect, it } from "vitest";
import { adminReturnPath } from "./returnPath";

describe("where the sign-in page leads", () => {
  it.each([
    [{ from: "/admin/dashboard?from=2026-03-01" }, "/admin/dashboard?from=2026-03-01"],
    [{ from: "/admin" }, "/admin"],
    [{ from: "/admin/login" }, "/admin/releases"],
    [{ from: "/admin/login?next=/admin/espacos" }, "/admin/releases"],
    [{ from: "/administrar" }, "/admin/releases"],
    [{ from: "/c/acme/chat" }, "/admin/releases"],
    [{ from: "//elsewhere.example/admin/x" }, "/admin/releases"],
    [{ from: 42 }, "/admin/releases"],
    [null, "/admin/releases"],
  ])("%j → %s", (state, path) => {
    expect(adminReturnPath(state)).toBe(path);
  });
});
