import { describe, expect, it } from "vitest";
import { ACME, accounts, useStandIn } from "./support/standIn.mjs";

const CAIO_TOKEN = "fixture-token-caio";
const PEOPLE = {
  ...accounts(
    { id: 2, name: "Bruno Lima", email: "bruno@example.com", aliases: ["bru"] },
    { id: 21, name: "Caio Ramos", email: "caio@example.com", token: CAIO_TOKEN },
  ),
  enterprises: [{ id: 3, uuid: ACME, name: "Acme", members: [1, 2, 21], invites: [{ id: 4, uuid: "44444444-4444-4444-8444-444444444444", email: "nova@example.com", role: "member" }] }],
  environments: [
    { id: 40, uuid: "40404040-4040-4040-8040-404040404040", name: "Aberto", enterprise_id: 3, members: [1, 21], roles: { 21: "edit" } },
    { id: 41, uuid: "41414141-4141-4141-8141-414141414141", name: "Fechado", enterprise_id: 3, permission: "private", members: [1] },
  ],
};

const standIn = useStandIn({ fixtures: ["default", PEOPLE] });
const get = (path, token) => standIn.call("GET", path, { token });
const ids = (list) => list.map((entry) => entry.user?.id ?? entry.id);

describe("environment members", () => {
  it("lists each member with its level and user", async () => {
    const { status, body } = await get("/permission-environment/see-permissions/40");
    expect(status).toBe(200);
    expect(body.permissions).toEqual([
      expect.objectContaining({ user_id: 1, environment_id: 40, role_environment: "owner", user: expect.objectContaining({ id: 1, name: "Ana Souza" }) }),
      expect.objectContaining({ user_id: 21, role_environment: "edit", user: expect.objectContaining({ email: "caio@example.com" }) }),
    ]);
  });

  it.each([
    ["a non-member", "/permission-environment/see-permissions/41", CAIO_TOKEN, 403],
    ["an unknown environment", "/permission-environment/see-permissions/999", undefined, 404],
    ["no token", "/permission-environment/see-permissions/40", "nobody", 401],
  ])("refuses %s", async (_case, path, token, status) => {
    expect((await get(path, token)).status).toBe(status);
  });

  it("offers the enterprise's people for mentions in a public environment, the members only in a private one", async () => {
    const open = (await get("/environment/40/mentionable-users")).body.data;
    expect(ids(open)).toEqual([1, 21, 2]);
    expect(open.find((user) => user.id === 2)).toMatchObject({ aliases: ["bru"], icon: { letter: null } });
    expect(ids((await get("/environment/41/mentionable-users")).body.data)).toEqual([1]);
  });

  it("answers the enterprise's users with its invited addresses", async () => {
    const { body } = await get("/enterprise/3/users");
    expect(ids(body.data)).toEqual([1, 2, 21]);
    expect(body.invited_users).toEqual([{ id: 4, email: "nova@example.com", role: "member" }]);
  });
});
