// Enterprise settings, members, invitations and plans of the API, and the checkout of
// the billing server. Beyond `members`, an enterprise record may carry `roles` (user id →
// role; a member without one is an owner), `invites` (records with `id`, `uuid`,
// `user_id` (the invited user) or `email` (an address without an account yet),
// `sender_id`, `role`, `created_at`), `plan` (a plan slug)
// and `plan_detail` (answered as it is by /stripe/plan-details). A paid plan's checkout
// opens a session of the fake embedded checkout (lib/checkoutSessions.mjs).

import { randomUUID } from "node:crypto";
import { PUBLISHABLE_KEY, openSession, takePlan } from "../lib/checkoutSessions.mjs";
import { HttpError, bearerToken } from "../lib/http.mjs";
import { publicUser, userForToken } from "../lib/state.mjs";

export const PLANS = [
  { id: 1, name: "Free/Grátis", slug: "free", limits: { members: 2, environments: 3, task_assignees: 3 } },
  { id: 2, name: "Starter/Inicial", slug: "starter", limits: { members: 10, environments: 20, task_assignees: 10 } },
  { id: 3, name: "Business/Negócios", slug: "business", limits: { members: null, environments: null, task_assignees: null } },
];

const INTERVALS = new Set(["month", "year"]);
const COINS = new Set(["brl", "usd"]);
const PRIVATE_FIELDS = ["members", "roles", "invites", "plan_detail", "onboarding"];

function signedInUser({ state, headers }) {
  const user = userForToken(state, bearerToken(headers));
  if (!user) throw new HttpError(401, { message: "Unauthenticated." });
  return user;
}

/** The signed-in user, who must be the user the request names. */
function sameUser(context, named) {
  const user = signedInUser(context);
  if (Number(named) !== user.id) throw new HttpError(403, { message: "Sem permissão." });
  return user;
}

const belongs = (enterprise, user) => (enterprise.members ?? []).includes(user.id);
export const roleOf = (enterprise, userId) => enterprise.roles?.[userId] ?? "owner";
export const planOf = (enterprise) => PLANS.find((plan) => plan.slug === enterprise.plan) ?? PLANS[0];

export function publicEnterprise(enterprise) {
  const fields = { ...enterprise };
  for (const field of PRIVATE_FIELDS) delete fields[field];
  const { limits: _limits, ...plan } = planOf(enterprise);
  return { ...fields, plan };
}

export function memberUser(user) {
  const { id, uuid, name, email, photo = null, color = null, letter = null } = publicUser(user);
  return { id, uuid, name, email, photo, color, letter };
}

function enterprisesOf(state, user) {
  return [...state.enterprises.values()].filter((enterprise) => belongs(enterprise, user));
}

function enterpriseById(state, id) {
  const enterprise = [...state.enterprises.values()].find((candidate) => candidate.id === Number(id));
  if (!enterprise) throw new HttpError(404, { message: "Empresa não encontrada." });
  return enterprise;
}

function memberEnterprise(state, user, id) {
  const enterprise = enterpriseById(state, id);
  if (!belongs(enterprise, user)) throw new HttpError(403, { message: "Sem acesso a esta empresa." });
  return enterprise;
}

/** The enterprise of the request's X-Enterprise-Id, which the user must belong to. */
function scopeEnterprise({ state, headers }, user) {
  const enterprise = state.enterprises.get(headers["x-enterprise-id"] ?? "");
  if (!enterprise) throw new HttpError(422, { message: "Empresa não informada." });
  if (!belongs(enterprise, user)) throw new HttpError(403, { message: "Sem acesso a esta empresa." });
  return enterprise;
}

function invitationAnswer(state, enterprise, invite) {
  const sender = state.users.get(invite.sender_id);
  return {
    id: invite.id,
    invite_uuid: invite.uuid,
    enterprise_id: enterprise.id,
    enterprise_name: enterprise.name,
    enterprise: publicEnterprise(enterprise),
    user: sender ? memberUser(sender) : null,
    sender_name: sender?.name ?? null,
    created_at: invite.created_at ?? null,
  };
}

function invitationsOf(state, user) {
  return [...state.enterprises.values()].flatMap((enterprise) =>
    (enterprise.invites ?? []).filter((invite) => invite.user_id === user.id).map((invite) => invitationAnswer(state, enterprise, invite)),
  );
}

/** Takes the user's invitation out of the enterprise; 404 when there is none. */
function takeInvitation(enterprise, user, matches = () => true) {
  const index = (enterprise.invites ?? []).findIndex((invite) => invite.user_id === user.id && matches(invite));
  if (index < 0) throw new HttpError(404, { message: "Convite não encontrado." });
  return enterprise.invites.splice(index, 1)[0];
}

function join(enterprise, user, invite) {
  enterprise.members = [...(enterprise.members ?? []), user.id];
  enterprise.roles = { ...enterprise.roles, [user.id]: invite.role ?? "member" };
}

function invitationNamed(state, uuid) {
  for (const enterprise of state.enterprises.values()) {
    const invite = (enterprise.invites ?? []).find((candidate) => candidate.uuid === uuid);
    if (invite) return { enterprise, invite };
  }
  return null;
}

function findInvitation(state, uuid) {
  const found = invitationNamed(state, uuid);
  if (!found) throw new HttpError(404, { message: "Convite não encontrado." });
  return found;
}

/** Adds the user to the enterprise of the invitation `uuid`, which is spent; false when there is none. */
export function joinByInvitation(state, uuid, user) {
  const found = invitationNamed(state, uuid);
  if (!found) return false;
  const { enterprise, invite } = found;
  enterprise.invites.splice(enterprise.invites.indexOf(invite), 1);
  if (!(enterprise.members ?? []).includes(user.id)) join(enterprise, user, invite);
  return true;
}

function planDetail(state, enterprise) {
  if (enterprise.plan_detail) return enterprise.plan_detail;
  const { limits, ...plan } = planOf(enterprise);
  const environments = [...state.environments.values()].filter((environment) => environment.enterprise_id === enterprise.id).length;
  const usage = { members: (enterprise.members ?? []).length, environments, task_assignees: 0 };
  return { plan, limits: Object.entries(limits).map(([key, limit]) => ({ key, limit, usage: usage[key] ?? 0 })) };
}

const OVERVIEW_PAGE_SIZE = 20;

/** Page `page` (from 1; anything else is the first) of a list, as the overview answers it. */
function asPage(list, page) {
  const lastPage = Math.max(1, Math.ceil(list.length / OVERVIEW_PAGE_SIZE));
  const asked = Number(page);
  const current = Number.isInteger(asked) && asked >= 1 ? Math.min(asked, lastPage) : 1;
  const data = list.slice((current - 1) * OVERVIEW_PAGE_SIZE, current * OVERVIEW_PAGE_SIZE);
  return { data, total: list.length, current_page: current, last_page: lastPage };
}

export function settingsRoutes(router) {
  router.get("/user/access/enterprise/:userId", (context) => {
    const user = sameUser(context, context.params.userId);
    const enterprises = enterprisesOf(context.state, user);
    const enterprise_pivot = enterprises.map((enterprise, index) => ({
      enterprise_id: enterprise.id,
      enterprise: { ...publicEnterprise(enterprise), role: roleOf(enterprise, user.id), default: index === 0 },
    }));
    return { status: 200, body: { enterprise_pivot } };
  });

  router.get("/enterprise/user", (context) => {
    const user = sameUser(context, context.query.get("user_id"));
    const enterprises = enterprisesOf(context.state, user).map(({ id, uuid, name }, index) => ({ id, uuid, name, default: index === 0 }));
    return { status: 200, body: { enterprises } };
  });

  router.get("/enterprise/all-users/:id", (context) => {
    const user = signedInUser(context);
    const enterprise = memberEnterprise(context.state, user, context.params.id);
    const users = enterprise.members
      .map((id) => context.state.users.get(id))
      .filter(Boolean)
      .map((member) => ({ user: memberUser(member), role: roleOf(enterprise, member.id) }));
    return { status: 200, body: { users } };
  });

  router.get("/users/all-enterprises", (context) => {
    const user = signedInUser(context);
    const data = {
      enterprises: asPage(enterprisesOf(context.state, user).map(publicEnterprise), context.query.get("page")),
      enterprises_pending: [],
      enterprises_to_restore: [],
      pending_invites: invitationsOf(context.state, user),
      connection_invites: [],
    };
    return { status: 200, body: { data } };
  });

  router.get("/enterprise/invite-notification", (context) => {
    const user = sameUser(context, context.query.get("user_id"));
    return { status: 200, body: { invites: invitationsOf(context.state, user) } };
  });

  router.post("/enterprise/accept-invite", (context) => {
    const user = sameUser(context, context.body?.user_id);
    const enterprise = enterpriseById(context.state, context.body?.enterprise_id);
    join(enterprise, user, takeInvitation(enterprise, user));
    return { status: 200, body: { message: "Convite aceito.", enterprise: publicEnterprise(enterprise) } };
  });

  router.post("/enterprise/decline-invite", (context) => {
    const user = sameUser(context, context.body?.user_id);
    takeInvitation(enterpriseById(context.state, context.body?.enterprise_id), user);
    return { status: 200, body: { message: "Convite recusado." } };
  });

  router.get("/enterprise/enjoy-by-mail/:uuid", (context) => {
    const { invite } = findInvitation(context.state, context.params.uuid);
    return { status: 200, body: { email: invite.email ?? context.state.users.get(invite.user_id)?.email ?? null } };
  });

  router.post("/enterprise/accept-invite-by-uuid/:uuid", (context) => {
    const user = signedInUser(context);
    const { enterprise } = findInvitation(context.state, context.params.uuid);
    const invite = takeInvitation(enterprise, user, (candidate) => candidate.uuid === context.params.uuid);
    join(enterprise, user, invite);
    return { status: 200, body: { success: true, invited_enterprise: publicEnterprise(enterprise) } };
  });

  router.post("/enterprise", (context) => {
    const user = sameUser(context, context.body?.user_id);
    const name = typeof context.body?.name === "string" ? context.body.name.trim() : "";
    if (!name) throw new HttpError(422, { message: "The name field is required.", errors: { name: ["The name field is required."] } });
    const id = Math.max(0, ...[...context.state.enterprises.values()].map((enterprise) => enterprise.id)) + 1;
    const enterprise = { id, uuid: randomUUID(), name, description: context.body.description ?? null, members: [user.id], roles: { [user.id]: "owner" } };
    context.state.enterprises.set(enterprise.uuid, enterprise);
    return { status: 201, body: { enterprise: publicEnterprise(enterprise) } };
  });

  router.delete("/enterprise/:id", (context) => {
    const user = signedInUser(context);
    const enterprise = memberEnterprise(context.state, user, context.params.id);
    if (roleOf(enterprise, user.id) !== "owner") throw new HttpError(403, { message: "Apenas o proprietário pode excluir a empresa." });
    context.state.enterprises.delete(enterprise.uuid);
    return { status: 200, body: { message: "Empresa excluída." } };
  });

  router.get("/stripe/plan-details", (context) => {
    const user = signedInUser(context);
    return { status: 200, body: { data: planDetail(context.state, scopeEnterprise(context, user)) } };
  });
}

export function billingSettingsRoutes(router) {
  router.post("/checkout", (context) => {
    const user = signedInUser(context);
    const enterprise = scopeEnterprise(context, user);
    const { plan_id: planId, interval, ui_mode: uiMode, coin } = context.body ?? {};
    const plan = PLANS.find((candidate) => candidate.id === planId);
    const errors = {};
    if (!plan) errors.plan_id = ["The selected plan id is invalid."];
    if (!INTERVALS.has(interval)) errors.interval = ["The selected interval is invalid."];
    if (uiMode !== "embedded") errors.ui_mode = ["The selected ui mode is invalid."];
    if (!COINS.has(coin)) errors.coin = ["The selected coin is invalid."];
    if (Object.keys(errors).length) throw new HttpError(422, { message: "Os dados do pagamento são inválidos.", errors });
    if (plan.slug === "free") {
      takePlan(enterprise, plan.slug);
      return { status: 200, body: { data: { skiped_stripe: true } } };
    }
    const session = openSession(context.state, { enterprise, plan, interval, coin });
    return { status: 200, body: { data: { client_secret: session.client_secret, publishable_key: PUBLISHABLE_KEY } } };
  });
}
