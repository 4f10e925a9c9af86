import { describe, expect, it } from "vitest";
import { isPlainMember } from "./environmentEvents";

describe("a plain member of the environment", () => {
  it.each([
    ["owner", false, false, false],
    [" Complete_Access ", false, false, false],
    ["edit", false, false, true],
    ["view", false, false, true],
    [null, false, false, true],
    ["edit", true, false, false],
    ["comment", false, true, false],
  ])("role %j, admin %s, manager %s: %s", (role, isAdmin, isManager, plain) => {
    expect(isPlainMember(role, { isAdmin, isManager })).toBe(plain);
  });
});
