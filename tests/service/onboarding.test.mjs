import { describe, expect, it } from "vitest";
import { MAX_PHOTO_BYTES } from "./routes/onboarding.mjs";
import { ACME, accounts, useStandIn } from "./support/standIn.mjs";

const standIn = useStandIn();
const { call, control } = standIn;

const NEW_TOKEN = "token-nova";
const PNG = new Uint8Array([0x89, 0x50, 0x4e, 0x47]);

function workspaceForm(name, photo) {
  const form = new FormData();
  if (name !== undefined) form.append("name", name);
  if (photo) form.append("photo", photo);
  return form;
}

async function newUser(wizard = {}) {
  await control("POST", "/fixtures", { ...accounts({ id: 50, token: NEW_TOKEN }), new_onboarding: wizard });
  const token = NEW_TOKEN;
  const created = await call("PUT", "/onboarding/enterprise", {
    token,
    body: workspaceForm("Padaria", new File([PNG], "logo.png", { type: "image/png" })),
  });
  return { token, created, enterprise: created.body.enterprise?.uuid };
}

const stageOf = async (token, enterprise) => (await call("GET", "/onboarding/status", { token, enterprise })).body;

describe("the onboarding wizard", () => {
  it("leaves enterprises without a record out of it, also asked without the scope header", async () => {
    expect(await stageOf(undefined, ACME)).toMatchObject({ is_completed: true, onboarding: { stage: "completed" } });
    expect(await stageOf(undefined)).toMatchObject({ is_completed: true });
  });

  it("starts a user without enterprises, creates the first one from the form and moves on as the steps save", async () => {
    await control("POST", "/fixtures", accounts({ id: 50, token: NEW_TOKEN }));
    expect(await stageOf(NEW_TOKEN)).toMatchObject({ is_completed: false, next_stage: "update_enterprise", plan: "pending" });

    const { token, created, enterprise } = await newUser();
    expect(created.status).toBe(200);
    expect(created.body.enterprise).toMatchObject({ name: "Padaria", profile_photo_path: expect.stringContaining("logo.png") });
    expect(created.body.enterprise).not.toHaveProperty("onboarding");
    expect(await stageOf(token, enterprise)).toMatchObject({ next_stage: "invite_member", update_enterprise: "completed" });

    const invites = [
      { email: "bia@example.com", role: "manager" },
      { email: "BIA@example.com", role: "member" },
    ];
    const invited = await call("POST", "/onboarding/members/invite", { token, enterprise, body: { invites } });
    expect(invited.body.invited).toEqual(["bia@example.com"]);
    await call("POST", "/onboarding/members/invite", { token, enterprise, body: { invites } });
    expect(standIn.state.enterprises.get(enterprise).invites.map(({ email, role }) => [email, role])).toEqual([["bia@example.com", "manager"]]);

    const pipelines = [
      { name: "Feito", sort: 0, color: "#e11d48" },
      { name: "A fazer", sort: 1, photo: "📝" },
    ];
    const environment = await call("PUT", "/onboarding/environment", { token, enterprise, body: { name: "Vendas", color: "#2563eb", pipelines } });
    const columns = [...standIn.state.cardStore.columns.values()].filter((column) => column.environment_id === environment.body.environment.id);
    expect(columns.map(({ name, sort, color, photo }) => [name, sort, color, photo])).toEqual([
      ["Feito", 0, "#e11d48", null],
      ["A fazer", 1, null, "📝"],
    ]);
    expect(await stageOf(token, enterprise)).toMatchObject({ next_stage: "plan", completed: "waiting" });
  });

  it("asks for a plan while one is due, and completes once it is settled", async () => {
    const due = await newUser();
    const refused = await call("POST", "/onboarding/complete", { token: due.token, enterprise: due.enterprise });
    expect([refused.status, refused.body.requires_plan]).toEqual([402, true]);

    await control("POST", "/reset");
    const { token, enterprise } = await newUser({ invite_member: "ignore", create_environment: "completed", plan: "ignore", legacy_plan_auto_assigned: true });
    expect(await stageOf(token, enterprise)).toMatchObject({ next_stage: "completed", completed: "pending", is_completed: false });
    const done = await call("POST", "/onboarding/complete", { token, enterprise });
    expect(done.body).toMatchObject({ requires_plan: false, legacy_plan_auto_assigned: true });
    expect(await stageOf(token, enterprise)).toMatchObject({ is_completed: true });
  });

  it("offers the plans with their prices in both currencies and the member limit", async () => {
    const { body } = await call("GET", "/onboarding/plans");
    expect(body.data.plans.map(({ slug, info, limits }) => [slug, info.pricing.brl.monthly > 0, typeof info.pricing.usd.yearly, limits.members])).toEqual([
      ["free", false, "number", 2],
      ["starter", true, "number", 10],
      ["business", true, "number", null],
    ]);
  });

  it.each([
    ["a workspace without a name", "PUT", "/onboarding/enterprise", () => workspaceForm(" "), 422],
    ["a picture that is no image", "PUT", "/onboarding/enterprise", () => workspaceForm("Padaria", new File(["x"], "a.txt", { type: "text/plain" })), 422],
    ["a picture over the cap", "PUT", "/onboarding/enterprise", () => workspaceForm("Padaria", new File([new Uint8Array(MAX_PHOTO_BYTES + 1)], "big.png", { type: "image/png" })), 413],
    ["an invitation to a bad address", "POST", "/onboarding/members/invite", () => ({ invites: [{ email: "bia@", role: "member" }] }), 422],
    ["an invitation with an unknown role", "POST", "/onboarding/members/invite", () => ({ invites: [{ email: "bia@example.com", role: "boss" }] }), 422],
    ["an environment without a name", "PUT", "/onboarding/environment", () => ({ name: "" }), 422],
  ])("refuses %s", async (_case, method, path, body, status) => {
    await control("POST", "/fixtures", accounts({ id: 50, token: NEW_TOKEN }));
    const enterprise = path === "/onboarding/enterprise" ? undefined : ACME;
    expect((await call(method, path, { body: body(), enterprise })).status).toBe(status);
  });

  it("refuses the steps of an enterprise of others and the steps that need one without the header", async () => {
    const { token } = await newUser();
    expect((await call("GET", "/onboarding/status", { token, enterprise: ACME })).status).toBe(403);
    expect((await call("POST", "/onboarding/complete", { token })).status).toBe(422);
  });
});
