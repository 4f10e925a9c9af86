import { describe, expect, it } from "vitest";
import { ACME, accounts, useStandIn } from "./support/standIn.mjs";

const CAIO_TOKEN = "fixture-token-caio";
const DORA_TOKEN = "fixture-token-dora";
const BRUNO_TOKEN = "fixture-token-bruno";
const PEOPLE = {
  ...accounts(
    { id: 2, name: "Bruno Lima", email: "bruno@example.com", aliases: ["bru"], token: BRUNO_TOKEN },
    { id: 21, name: "Caio Ramos", email: "caio@example.com", token: CAIO_TOKEN },
    { id: 30, name: "Dora Reis", email: "dora@example.com", token: DORA_TOKEN },
  ),
  enterprises: [
    {
      id: 3,
      uuid: ACME,
      name: "Acme",
      plan: "starter",
      members: [1, 2, 21],
      roles: { 1: "owner", 2: "member", 21: "manager" },
      invites: [{ id: 4, uuid: "44444444-4444-4444-8444-444444444444", email: "nova@example.com", role: "member" }],
    },
  ],
  environments: [
    { id: 40, uuid: "40404040-4040-4040-8040-404040404040", name: "Aberto", enterprise_id: 3, permission: "public", members: [1, 21], roles: { 21: "edit" } },
    { id: 41, uuid: "41414141-4141-4141-8141-414141414141", name: "Fechado", enterprise_id: 3, permission: "private", members: [1] },
    // no permission field: private to every reader
    { id: 42, uuid: "42424242-4242-4242-8242-424242424242", name: "Sem visibilidade", enterprise_id: 3, members: [1] },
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

  it("answers a public environment's list to an enterprise member it does not list, with its listed members only", async () => {
    const { status, body } = await get("/permission-environment/see-permissions/40", BRUNO_TOKEN);
    expect(status).toBe(200);
    expect(body.permissions.map((entry) => [entry.user_id, entry.role_environment])).toEqual([
      [1, "owner"],
      [21, "edit"],
    ]);
  });

  it("takes an environment without a permission as private in its answer, its mentions and its access", async () => {
    const listed = (await get("/environment/user?enterprise_id=3")).body.environments;
    expect(listed.map((environment) => [environment.id, environment.permission])).toEqual([
      [9, "private"],
      [40, "public"],
      [41, "private"],
      [42, "private"],
    ]);
    expect(ids((await get("/environment/42/mentionable-users")).body.data)).toEqual([1]);
    expect((await get("/permission-environment/see-permissions/42", BRUNO_TOKEN)).status).toBe(403);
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

describe("member invitations", () => {
  const invite = (invites, token, enterprise_id = 3) => standIn.call("POST", "/enterprise/members/invite", { body: { enterprise_id, invites }, token });

  it("records new people, skips members and people already invited, and shows the invitation to its account", async () => {
    const sent = await invite(
      [
        { email: "Dora@example.com", role: "manager" },
        { email: "novo@example.com", role: "member" },
        { email: "bruno@example.com", role: "member" },
        { email: "nova@example.com", role: "member" },
      ],
      CAIO_TOKEN,
    );
    expect(sent.status).toBe(200);
    expect(sent.body).toMatchObject({ invited: ["dora@example.com", "novo@example.com"], skipped: ["bruno@example.com", "nova@example.com"] });

    const { body } = await standIn.call("GET", "/enterprise/invite-notification?user_id=30", { token: DORA_TOKEN });
    expect(body.invites).toEqual([expect.objectContaining({ enterprise_id: 3, enterprise_name: "Acme", sender_name: "Caio Ramos" })]);
    const accepted = await standIn.call("POST", "/enterprise/accept-invite", { body: { enterprise_id: 3, user_id: 30 }, token: DORA_TOKEN });
    expect(accepted.status).toBe(200);
    expect(ids((await get("/enterprise/all-users/3")).body.users)).toContain(30);
  });

  it.each([
    ["a member", [{ email: "x@example.com", role: "member" }], BRUNO_TOKEN, 403, "Apenas proprietários e gerentes podem convidar membros."],
    ["a malformed address, by name", [{ email: "ok@example.com", role: "member" }, { email: "sem-arroba", role: "member" }], undefined, 422, "E-mail inválido: sem-arroba"],
    ["an unknown role", [{ email: "x@example.com", role: "chefe" }], undefined, 422, "Função inválida para x@example.com."],
    ["no invitations", [], undefined, 422, "Informe ao menos um convite."],
  ])("refuses invitations from %s", async (_case, invites, token, status, message) => {
    const refused = await invite(invites, token);
    expect([refused.status, refused.body.message]).toEqual([status, message]);
    expect(standIn.state.enterprises.get(ACME).invites).toHaveLength(1);
  });

  it("answers the plan limit past the plan's members", async () => {
    await standIn.control("POST", "/fixtures", { enterprises: [{ id: 8, uuid: "88888888-8888-4888-8888-888888888888", name: "Livre", plan: "free", members: [1] }] });
    const refused = await invite([{ email: "a@example.com", role: "member" }, { email: "b@example.com", role: "member" }], undefined, 8);
    expect(refused.status).toBe(403);
    expect(refused.body.data).toEqual({ code: "PLAN_LIMIT_REACHED", message: expect.any(String), errors: [{ type: "limit", key: "members", usage: 1, limit: 2, new: 2 }] });
    expect((await invite([{ email: "a@example.com", role: "member" }], undefined, 8)).status).toBe(200);
  });
});
