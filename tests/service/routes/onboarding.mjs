// The onboarding wizard of a new workspace. An enterprise's status comes from its
// `onboarding` record ({`update_enterprise`, `invite_member`, `create_environment`,
// `plan`: "pending", "completed" or "ignore"; `completed_at`; `legacy_plan_auto_assigned`;
// `selected_plan_slug`}); an enterprise without one has completed it. A request without
// the X-Enterprise-Id header asks about the user's first enterprise; for a user without
// enterprises it is a fresh wizard from the fixture's `new_onboarding` record, whose
// first workspace update creates the enterprise.

import { randomUUID } from "node:crypto";
import { HttpError, bearerToken } from "../lib/http.mjs";
import { userForToken } from "../lib/state.mjs";
import { PLANS, publicEnterprise } from "./settings.mjs";

export const MAX_PHOTO_BYTES = 3 * 1024 * 1024;
const STEPS = ["update_enterprise", "invite_member", "create_environment", "plan"];
const ROLES = new Set(["member", "manager", "owner"]);
const EMAIL = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;

const PRICING = {
  free: { brl: { monthly: 0, yearly: 0 }, usd: { monthly: 0, yearly: 0 } },
  starter: { brl: { monthly: 29.9, yearly: 299 }, usd: { monthly: 6, yearly: 60 } },
  business: { brl: { monthly: 49.9, yearly: 499 }, usd: { monthly: 10, yearly: 100 } },
};

function signedInUser({ state, headers }) {
  const user = userForToken(state, bearerToken(headers));
  if (!user) throw new HttpError(401, { message: "Unauthenticated." });
  return user;
}

/** The scope header's enterprise (the user's), or null without the header. */
function scopedEnterprise({ state, headers }, user) {
  const uuid = headers["x-enterprise-id"];
  if (!uuid) return null;
  const enterprise = state.enterprises.get(uuid);
  if (!enterprise) throw new HttpError(404, { message: "Empresa não encontrada." });
  if (!(enterprise.members ?? []).includes(user.id)) throw new HttpError(403, { message: "Sem acesso a esta empresa." });
  return enterprise;
}

function firstEnterpriseOf(state, user) {
  return [...state.enterprises.values()].find((enterprise) => (enterprise.members ?? []).includes(user.id)) ?? null;
}

function requireEnterprise(context, user) {
  const enterprise = scopedEnterprise(context, user);
  if (!enterprise) throw new HttpError(422, { message: "Empresa não informada." });
  return enterprise;
}

const freshRecord = (state) => ({ ...Object.fromEntries(STEPS.map((step) => [step, "pending"])), completed_at: null, ...state.newOnboarding });
const isSettled = (value) => value === "completed" || value === "ignore";

function statusOf(record) {
  if (!record) return { is_completed: true, onboarding: { stage: "completed" }, next_stage: null, completed: "completed" };
  const due = STEPS.find((step) => !isSettled(record[step]));
  const done = Boolean(record.completed_at);
  const stage = done || !due ? "completed" : due;
  return {
    is_completed: done,
    onboarding: { stage },
    next_stage: stage,
    completed: done ? "completed" : due ? "waiting" : "pending",
    ...Object.fromEntries(STEPS.map((step) => [step, record[step]])),
    selected_plan_slug: record.selected_plan_slug ?? null,
  };
}

function markDone(enterprise, step) {
  if (enterprise.onboarding && enterprise.onboarding[step] !== "ignore") enterprise.onboarding[step] = "completed";
}

function createFirstEnterprise(state, user, name) {
  const id = Math.max(0, ...[...state.enterprises.values()].map((enterprise) => enterprise.id)) + 1;
  const enterprise = { id, uuid: randomUUID(), name, members: [user.id], roles: { [user.id]: "owner" }, onboarding: freshRecord(state) };
  state.enterprises.set(enterprise.uuid, enterprise);
  return enterprise;
}

function updateEnterprise(context) {
  const user = signedInUser(context);
  const fields = context.form?.fields ?? {};
  const photo = context.form?.files.photo;
  const name = typeof fields.name === "string" ? fields.name.trim() : "";
  let enterprise = scopedEnterprise(context, user);
  if (!enterprise) {
    if (!name) throw new HttpError(422, { message: "The name field is required.", errors: { name: ["The name field is required."] } });
    enterprise = createFirstEnterprise(context.state, user, name);
  }
  if (name) enterprise.name = name;
  if (photo && !Array.isArray(photo)) {
    if (!photo.type.startsWith("image/")) throw new HttpError(422, { message: "The photo must be an image.", errors: { photo: ["The photo must be an image."] } });
    enterprise.profile_photo_path = `/images/enterprise/${enterprise.uuid}/${encodeURIComponent(photo.filename)}`;
  }
  markDone(enterprise, "update_enterprise");
  return { status: 200, body: { enterprise: publicEnterprise(enterprise) } };
}

function inviteMembers(context) {
  const user = signedInUser(context);
  const enterprise = requireEnterprise(context, user);
  const invites = context.body?.invites;
  if (!Array.isArray(invites) || invites.some((invite) => !EMAIL.test(String(invite?.email ?? "")) || !ROLES.has(invite?.role))) {
    throw new HttpError(422, { message: "Os convites são inválidos." });
  }
  enterprise.invites ??= [];
  const invited = [];
  for (const { email, role } of invites) {
    const address = email.trim().toLowerCase();
    if (enterprise.invites.some((invite) => invite.email === address)) continue;
    const id = Math.max(0, ...enterprise.invites.map((invite) => invite.id ?? 0)) + 1;
    enterprise.invites.push({ id, uuid: randomUUID(), email: address, role, sender_id: user.id, created_at: new Date().toISOString() });
    invited.push(address);
  }
  markDone(enterprise, "invite_member");
  return { status: 200, body: { message: "Convites enviados.", invited } };
}

function createEnvironment(context) {
  const { state, body } = context;
  const user = signedInUser(context);
  const enterprise = requireEnterprise(context, user);
  const name = typeof body?.name === "string" ? body.name.trim() : "";
  if (!name) throw new HttpError(422, { message: "The name field is required.", errors: { name: ["The name field is required."] } });
  const pipelines = Array.isArray(body.pipelines) ? body.pipelines : [];
  const id = Math.max(0, ...[...state.environments.values()].map((environment) => environment.id)) + 1;
  const environment = { id, uuid: randomUUID(), name, color: body.color ?? null, photo: body.photo ?? null, enterprise_id: enterprise.id, members: [user.id] };
  state.environments.set(environment.uuid, environment);
  const columns = state.cardStore.columns;
  for (const [index, pipeline] of pipelines.entries()) {
    const columnId = Math.max(0, ...columns.keys()) + 1;
    const column = { id: columnId, uuid: randomUUID(), name: String(pipeline?.name ?? ""), environment_id: id, sort: pipeline?.sort ?? index };
    columns.set(columnId, { ...column, color: pipeline?.color ?? null, photo: pipeline?.photo ?? null });
  }
  markDone(enterprise, "create_environment");
  return { status: 200, body: { environment: { id, uuid: environment.uuid, name } } };
}

function complete(context) {
  const user = signedInUser(context);
  const enterprise = requireEnterprise(context, user);
  const record = enterprise.onboarding;
  if (record && !isSettled(record.plan)) throw new HttpError(402, { message: "Escolha um plano para continuar.", requires_plan: true });
  if (record) record.completed_at ??= new Date().toISOString();
  return { status: 200, body: { success: true, requires_plan: false, legacy_plan_auto_assigned: record?.legacy_plan_auto_assigned === true } };
}

function onboardingPlans() {
  return PLANS.map((plan) => ({ ...plan, info: { slug: plan.slug, pricing: PRICING[plan.slug] }, limits: { members: plan.limits.members } }));
}

export function onboardingRoutes(router) {
  router.get("/onboarding/status", (context) => {
    const user = signedInUser(context);
    const enterprise = scopedEnterprise(context, user) ?? firstEnterpriseOf(context.state, user);
    return { status: 200, body: statusOf(enterprise ? enterprise.onboarding : freshRecord(context.state)) };
  });
  router.put("/onboarding/enterprise", updateEnterprise, { maxBodyBytes: MAX_PHOTO_BYTES });
  router.post("/onboarding/members/invite", inviteMembers);
  router.put("/onboarding/environment", createEnvironment);
  router.post("/onboarding/complete", complete);
  router.get("/onboarding/plans", (context) => {
    signedInUser(context);
    return { status: 200, body: { data: { plans: onboardingPlans(), selected_plan_id: null } } };
  });
}
