// Who belongs where, as the pickers read it: an environment's member list (its listed
// `members` with their `roles`, lib/cardAccess.mjs; the page adds a public environment's
// other enterprise members itself), its mentionable users (the members, and for a
// public environment every member of its enterprise), and the enterprise's users; and
// the invitations of people to an enterprise, which its owners and managers send.

import { randomUUID } from "node:crypto";
import { environmentPermission, environmentRole } from "../lib/cardAccess.mjs";
import { HttpError } from "../lib/http.mjs";
import { requireEnterprise, requireEnvironment, signedInUser } from "../lib/environmentRecords.mjs";
import { userByEmail } from "../lib/state.mjs";
import { memberUser, planOf, roleOf } from "./settings.mjs";

const INVITING_ROLES = new Set(["owner", "manager"]);
const INVITATION_ROLES = new Set(["member", "manager", "owner"]);
const ADDRESS = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;

const answer = (body) => ({ status: 200, body });

const usersOf = (state, ids) => ids.map((id) => state.users.get(id)).filter(Boolean);

function enterpriseOf(state, environment) {
  const enterprise = [...state.enterprises.values()].find((candidate) => candidate.id === environment.enterprise_id);
  if (!enterprise) throw new HttpError(404, { message: "Empresa não encontrada." });
  return enterprise;
}

/** One entry of the member list: the access record with its user. */
function memberEntry(state, environment, user) {
  return {
    id: environment.id * 1000 + user.id,
    user_id: user.id,
    environment_id: environment.id,
    role_environment: environmentRole(state, environment, user.id),
    user: memberUser(user),
  };
}

/** A user as the mention list reads it. */
function mentionable(user) {
  const { id, name, email, photo, color, letter } = memberUser(user);
  return { id, name, email, photo, icon: { color, letter }, aliases: user.aliases ?? [], status: user.status ?? null };
}

function seePermissions(context) {
  const { state } = context;
  const environment = requireEnvironment(state, signedInUser(context), context.params.id);
  return answer({ permissions: usersOf(state, environment.members ?? []).map((user) => memberEntry(state, environment, user)) });
}

function mentionableUsers(context) {
  const { state } = context;
  const environment = requireEnvironment(state, signedInUser(context), context.params.id);
  const ids = new Set(environment.members ?? []);
  if (environmentPermission(environment) === "public") enterpriseOf(state, environment).members?.forEach((id) => ids.add(id));
  return answer({ data: usersOf(state, [...ids]).map(mentionable) });
}

function enterpriseUsers(context) {
  const { state } = context;
  const enterprise = requireEnterprise(state, signedInUser(context), context.params.id);
  const invited = (enterprise.invites ?? []).map((invite) => ({ id: invite.id, email: invite.email ?? state.users.get(invite.user_id)?.email ?? null, role: invite.role ?? null }));
  return answer({ data: usersOf(state, enterprise.members ?? []).map(memberUser), invited_users: invited });
}

/** The invitations of a body, each checked: a malformed address or an unknown role is refused by name. */
function readInvitations(body) {
  const invites = body?.invites;
  if (!Array.isArray(invites) || invites.length === 0) throw new HttpError(422, { message: "Informe ao menos um convite.", errors: { invites: ["The invites field is required."] } });
  return invites.map((invite, index) => {
    const email = typeof invite?.email === "string" ? invite.email.trim().toLowerCase() : "";
    if (!ADDRESS.test(email)) {
      throw new HttpError(422, { message: `E-mail inválido: ${String(invite?.email ?? "")}`, errors: { [`invites.${index}.email`]: [`The address ${String(invite?.email ?? "")} is invalid.`] } });
    }
    if (!INVITATION_ROLES.has(invite.role)) throw new HttpError(422, { message: `Função inválida para ${email}.`, errors: { [`invites.${index}.role`]: ["The role is invalid."] } });
    return { email, role: invite.role };
  });
}

/** The plan-limit answer when the members and pending invitations would pass the plan's `members`. */
function requireMemberRoom(enterprise, added) {
  const limit = planOf(enterprise).limits.members;
  const usage = (enterprise.members ?? []).length + (enterprise.invites ?? []).length;
  if (limit === null || usage + added <= limit) return;
  const errors = [{ type: "limit", key: "members", usage, limit, new: added }];
  throw new HttpError(403, { message: "Limite do plano atingido.", data: { code: "PLAN_LIMIT_REACHED", message: "Limite de membros do plano atingido.", errors } });
}

/** POST /enterprise/members/invite: the inviter comes from the token; members and people already invited are skipped. */
function inviteMembers(context) {
  const { state } = context;
  const user = signedInUser(context);
  const enterprise = requireEnterprise(state, user, context.body?.enterprise_id);
  if (!INVITING_ROLES.has(roleOf(enterprise, user.id))) throw new HttpError(403, { message: "Apenas proprietários e gerentes podem convidar membros." });
  const memberIds = new Set(enterprise.members ?? []);
  enterprise.invites ??= [];
  const isInvited = (email, account) => enterprise.invites.some((invite) => invite.email === email || (account && invite.user_id === account.id));
  const fresh = [];
  const skipped = [];
  for (const invite of readInvitations(context.body)) {
    const account = userByEmail(state, invite.email);
    if ((account && memberIds.has(account.id)) || isInvited(invite.email, account) || fresh.some((entry) => entry.email === invite.email)) skipped.push(invite.email);
    else fresh.push({ ...invite, account });
  }
  requireMemberRoom(enterprise, fresh.length);
  for (const { email, role, account } of fresh) {
    const id = Math.max(0, ...enterprise.invites.map((invite) => invite.id ?? 0)) + 1;
    const recipient = account ? { user_id: account.id } : {};
    enterprise.invites.push({ id, uuid: randomUUID(), email, ...recipient, role, sender_id: user.id, created_at: new Date().toISOString() });
  }
  return answer({ message: "Convites enviados.", invited: fresh.map((invite) => invite.email), skipped });
}

export function memberRoutes(router) {
  router.post("/enterprise/members/invite", inviteMembers);
  router.get("/permission-environment/see-permissions/:id", seePermissions);
  router.get("/environment/:id/mentionable-users", mentionableUsers);
  router.get("/enterprise/:id/users", enterpriseUsers);
}
