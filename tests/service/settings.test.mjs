import { describe, expect, it } from "vitest";
import { ACME, ANA_TOKEN, BRUNO_TOKEN, useStandIn } from "./support/standIn.mjs";

const standIn = useStandIn({ fixtures: ["default", "settings"] });
const { call } = standIn;

const GAMA_INVITE = "b1c2d3e4-f5a6-4b7c-8d9e-0f1a2b3c4d5e";

describe("enterprises and members", () => {
  it("lists the user's memberships with the role and the plan", async () => {
    const { body } = await call("GET", "/user/access/enterprise/1");
    expect(body.enterprise_pivot.map((pivot) => [pivot.enterprise.name, pivot.enterprise.role])).toEqual([
      ["Acme", "owner"],
      ["Beta", "owner"],
    ]);
    expect(body.enterprise_pivot[0].enterprise).toMatchObject({ plan: { slug: "starter" } });
    expect(body.enterprise_pivot[0].enterprise).not.toHaveProperty("roles");
    expect((await call("GET", "/user/access/enterprise/2")).status).toBe(403);
  });

  it("answers the members of an enterprise the user belongs to", async () => {
    const { body } = await call("GET", "/enterprise/all-users/3");
    expect(body.users).toEqual([
      { user: expect.objectContaining({ id: 1, name: "Ana Souza", email: "ana@example.com" }), role: "owner" },
      { user: expect.objectContaining({ id: 2, name: "Bruno Lima" }), role: "member" },
    ]);
    expect(body.users[0].user).not.toHaveProperty("password");
    expect((await call("GET", "/enterprise/all-users/5")).status).toBe(403);
  });

  it("creates an enterprise owned by the user and deletes it again", async () => {
    const created = await call("POST", "/enterprise", { body: { name: "Delta", user_id: 1, is_new_enterprise: true } });
    expect(created.status).toBe(201);
    const overview = (await call("GET", "/users/all-enterprises")).body.data;
    expect(overview.enterprises.data.map((enterprise) => enterprise.name)).toContain("Delta");

    expect((await call("DELETE", `/enterprise/${created.body.enterprise.id}`)).status).toBe(200);
    expect((await call("GET", "/enterprise/user?user_id=1")).body.enterprises.map((enterprise) => enterprise.name)).toEqual(["Acme", "Beta"]);
  });

  it("pages the overview's enterprises 20 at a time by `page`", async () => {
    for (let index = 0; index < 20; index += 1) await call("POST", "/enterprise", { body: { name: `Extra ${index}`, user_id: 1 } });
    const page = async (query) => (await call("GET", `/users/all-enterprises${query}`)).body.data.enterprises;
    expect(await page("?page=2")).toMatchObject({ total: 22, current_page: 2, last_page: 2, data: [{ name: "Extra 18" }, { name: "Extra 19" }] });
    expect((await page("")).data).toHaveLength(20);
    expect((await page("?page=9")).current_page).toBe(2);
  });

  it.each([
    ["a member who is not the owner", BRUNO_TOKEN, 3, 403],
    ["an enterprise of others", ANA_TOKEN, 5, 403],
    ["an unknown enterprise", ANA_TOKEN, 99, 404],
  ])("refuses deleting for %s", async (_case, token, id, status) => {
    expect((await call("DELETE", `/enterprise/${id}`, { token })).status).toBe(status);
  });
});

describe("invitations", () => {
  it("lists the user's invitation and joins the enterprise on acceptance", async () => {
    const { body } = await call("GET", "/enterprise/invite-notification?user_id=1");
    expect(body.invites).toEqual([
      expect.objectContaining({ id: 11, invite_uuid: GAMA_INVITE, enterprise_id: 5, enterprise_name: "Gama", sender_name: "Bruno Lima" }),
    ]);

    expect((await call("POST", "/enterprise/accept-invite", { body: { enterprise_id: 5, user_id: 1 } })).status).toBe(200);
    expect((await call("GET", "/enterprise/invite-notification?user_id=1")).body.invites).toEqual([]);
    expect((await call("GET", "/enterprise/all-users/5")).body.users.map(({ user, role }) => [user.id, role])).toEqual([
      [2, "owner"],
      [1, "member"],
    ]);
  });

  it("drops a declined invitation, which can then not be accepted", async () => {
    expect((await call("POST", "/enterprise/decline-invite", { body: { enterprise_id: 5, user_id: 1 } })).status).toBe(200);
    expect((await call("POST", "/enterprise/accept-invite", { body: { enterprise_id: 5, user_id: 1 } })).status).toBe(404);
  });

  it("reads an invitation's address and accepts it by its uuid", async () => {
    expect((await call("GET", `/enterprise/enjoy-by-mail/${GAMA_INVITE}`)).body).toEqual({ email: "ana@example.com" });
    expect((await call("POST", `/enterprise/accept-invite-by-uuid/${GAMA_INVITE}`, { token: BRUNO_TOKEN, body: {} })).status).toBe(404);
    const accepted = await call("POST", `/enterprise/accept-invite-by-uuid/${GAMA_INVITE}`, { body: { uuid: GAMA_INVITE } });
    expect(accepted.body.invited_enterprise).toMatchObject({ id: 5, name: "Gama" });
  });
});

describe("plans and checkout", () => {
  it("answers the plan detail of the scoped enterprise with its usage", async () => {
    const { body } = await call("GET", "/stripe/plan-details", { enterprise: ACME });
    expect(body.data.plan).toMatchObject({ slug: "starter", name: "Starter/Inicial" });
    expect(body.data.limits).toContainEqual({ key: "members", limit: 10, usage: 2 });
    expect((await call("GET", "/stripe/plan-details")).status).toBe(422);
  });

  it("starts an embedded checkout for a paid plan and sets a free plan at once", async () => {
    const paid = await call("POST", "/checkout", { server: "billing", enterprise: ACME, body: { plan_id: 3, interval: "year", ui_mode: "embedded", coin: "brl" } });
    expect(paid.body.data).toEqual({ client_secret: expect.stringMatching(/^cs_test_/), publishable_key: "pk_test_standin" });

    const free = await call("POST", "/checkout", { server: "billing", enterprise: ACME, body: { plan_id: 1, interval: "month", ui_mode: "embedded", coin: "usd" } });
    expect(free.body.data).toEqual({ skiped_stripe: true });
    expect((await call("GET", "/stripe/plan-details", { enterprise: ACME })).body.data.plan.slug).toBe("free");
  });

  it("refuses a checkout with the fields it cannot use", async () => {
    const answer = await call("POST", "/checkout", { server: "billing", enterprise: ACME, body: { plan_id: 9, interval: "week", ui_mode: "embedded", coin: "brl" } });
    expect(answer.status).toBe(422);
    expect(Object.keys(answer.body.errors)).toEqual(["plan_id", "interval"]);
  });
});
