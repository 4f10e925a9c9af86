import { describe, expect, it } from "vitest";
import { environmentPeople, readEnvironmentMembers } from "./environmentMembers";

const ANA = { role_environment: "owner", user: { id: 1, name: "Ana" } };

describe("the environment's member list", () => {
  it.each([
    ["a list", [ANA], [ANA]],
    ["an object with permissions", { permissions: [ANA] }, [ANA]],
    ["an object without them", { data: [ANA] }, []],
    ["nothing", null, []],
    ["a list with stray entries", [ANA, 7, null], [ANA]],
  ])("reads %s", (_case, body, expected) => {
    expect(readEnvironmentMembers(body)).toEqual(expected);
  });

  it("offers the enterprise's members beside its own only when it is public", () => {
    const members = [ANA, { role_environment: "view", user: null }];
    const enterprise = [{ user: { id: 1, name: "Ana" } }, { user: { id: 2, name: "Bruno" } }];
    expect(environmentPeople(members, enterprise, false).map((user) => user.id)).toEqual([1, 2]);
    expect(environmentPeople(members, enterprise, true).map((user) => user.id)).toEqual([1]);
  });
});
