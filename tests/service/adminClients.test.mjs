import { describe, expect, it } from "vitest";
import { ACME, useStandIn } from "./support/standIn.mjs";

const standIn = useStandIn({ fixtures: ["default", "clients"] });

const MARTA = { email: "marta@staff.example.com", password: "senha-do-painel" };
const DIAS = "e1f2a3b4-c5d6-4e7f-8091-a2b3c4d5e6f1";

async function asStaff(method, path, body) {
  const token = (await standIn.call("POST", "/admin/auth/login", { token: null, body: MARTA })).body.token;
  return standIn.call(method, path, { token, body });
}

describe("console clients", () => {
  it("lists the users with their care status, enterprises and plan, filtered and paged", async () => {
    expect((await standIn.call("GET", "/admin/clients")).status).toBe(401);
    const all = (await asStaff("GET", "/admin/clients")).body;
    expect([all.total, all.current_page, all.last_page]).toEqual([3, 1, 1]);
    expect(all.data.find((client) => client.id === 1)).toMatchObject({ sac_status: "novo_cliente", enterprises_names: "Acme, Beta", plan_slug: null });
    expect(all.data.find((client) => client.id === 21)).toMatchObject({ enterprises_names: "Dias Consultoria", plan_slug: "business", onboarding_stage: "plan" });

    const ids = async (query) => (await asStaff("GET", `/admin/clients?${query}`)).body.data.map((client) => client.id);
    expect(await ids("status=follow_up")).toEqual([21]);
    expect(await ids("search=DAVI")).toEqual([22]);
    expect(await ids("onboarding_stage=verify_phone")).toEqual([22]);
    expect(await ids("created_from=2026-02-01&created_to=2026-02-28")).toEqual([21]);
    expect((await asStaff("GET", "/admin/clients?per_page=2&page=2")).body).toMatchObject({ current_page: 2, last_page: 2, total: 3 });
  });

  it("changes a care status, and refuses an unknown one", async () => {
    expect((await asStaff("PATCH", "/admin/clients/21/sac", { status: "concluido" })).body.data.sac_status).toBe("concluido");
    const refused = await asStaff("PATCH", "/admin/clients/21/sac", { status: "perdido" });
    expect([refused.status, standIn.state.users.get(21).sac_status]).toEqual([422, "concluido"]);
  });
});

describe("console workspaces", () => {
  it("lists the enterprises with plan, owner and members; __free__ selects those without a subscription", async () => {
    const slugs = async (query) => (await asStaff("GET", `/admin/workspaces?${query}`)).body.data.map((workspace) => workspace.name);
    expect(await slugs("plan_slug=business")).toEqual(["Dias Consultoria"]);
    expect(await slugs("plan_slug=__free__")).toEqual(["Acme", "Beta", "Gama"]);
    expect(await slugs("search=cons")).toEqual(["Dias Consultoria"]);
    const acme = (await asStaff("GET", "/admin/workspaces")).body.data.find((workspace) => workspace.uuid === ACME);
    expect(acme).toMatchObject({ owner_name: "Ana Souza", members_count: 1, plan_name: null });
  });

  it("answers one workspace with its subscription and members, and the plans", async () => {
    const detail = (await asStaff("GET", `/admin/workspaces/${DIAS}`)).body.data;
    expect(detail.plan).toEqual({ plan_name: "Business/Negócios", plan_slug: "business", status: "active", current_period_end: "2026-12-01T00:00:00Z" });
    expect(detail.members.map((member) => [member.name, member.role])).toEqual([
      ["Carla Dias", "owner"],
      ["Davi Rocha", "manager"],
    ]);
    expect((await asStaff("GET", "/admin/workspaces/unknown")).status).toBe(404);
    expect((await asStaff("GET", "/admin/plans")).body.data.map((plan) => plan.slug)).toEqual(["free", "starter", "business"]);
  });
});
