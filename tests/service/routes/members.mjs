// Who belongs where, as the pickers read it: an environment's member list (its `members`
// with their `roles`, lib/cardAccess.mjs), its mentionable users (the members, and for a
// public environment every member of its enterprise), and the enterprise's users.

import { environmentRole } from "../lib/cardAccess.mjs";
import { HttpError } from "../lib/http.mjs";
import { requireEnterprise, requireEnvironment, signedInUser } from "../lib/environmentRecords.mjs";
import { memberUser } from "./settings.mjs";

const answer = (body) => ({ status: 200, body });

const usersOf = (state, ids) => ids.map((id) => state.users.get(id)).filter(Boolean);

function enterpriseOf(state, environment) {
  const enterprise = [...state.enterprises.values()].find((candidate) => candidate.id === environment.enterprise_id);
  if (!enterprise) throw new HttpError(404, { message: "Empresa não encontrada." });
  return enterprise;
}

/** One entry of the member list: the access record with its user. */
function memberEntry(environment, user) {
  return {
    id: environment.id * 1000 + user.id,
    user_id: user.id,
    environment_id: environment.id,
    role_environment: environmentRole(environment, user.id),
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
  return answer({ permissions: usersOf(state, environment.members ?? []).map((user) => memberEntry(environment, user)) });
}

function mentionableUsers(context) {
  const { state } = context;
  const environment = requireEnvironment(state, signedInUser(context), context.params.id);
  const ids = new Set(environment.members ?? []);
  if ((environment.permission ?? "public") === "public") enterpriseOf(state, environment).members?.forEach((id) => ids.add(id));
  return answer({ data: usersOf(state, [...ids]).map(mentionable) });
}

function enterpriseUsers(context) {
  const { state } = context;
  const enterprise = requireEnterprise(state, signedInUser(context), context.params.id);
  const invited = (enterprise.invites ?? []).map((invite) => ({ id: invite.id, email: invite.email ?? state.users.get(invite.user_id)?.email ?? null, role: invite.role ?? null }));
  return answer({ data: usersOf(state, enterprise.members ?? []).map(memberUser), invited_users: invited });
}

export function memberRoutes(router) {
  router.get("/permission-environment/see-permissions/:id", seePermissions);
  router.get("/environment/:id/mentionable-users", mentionableUsers);
  router.get("/enterprise/:id/users", enterpriseUsers);
}
