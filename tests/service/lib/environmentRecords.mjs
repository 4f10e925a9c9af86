// The environments as a user sees and changes them: the user's level read from the
// environment's `members` and `roles` (lib/cardAccess.mjs), the record answered with the
// user's access and favourite flag, and the checks every environment and folder path makes.

import { HttpError, bearerToken } from "./http.mjs";
import { userForToken } from "./state.mjs";
import { LEVELS, environmentPermission, environmentRole, reachesLevel } from "./cardAccess.mjs";

export const PERMISSIONS = new Set(["public", "private"]);

export function signedInUser({ state, headers }) {
  const user = userForToken(state, bearerToken(headers));
  if (!user) throw new HttpError(401, { message: "Unauthenticated." });
  return user;
}

export const isId = (value) => Number.isSafeInteger(value) && value > 0;

/** A positive integer from a path, body or query value (digits as text too), else null. */
export function idOf(value) {
  const number = typeof value === "string" && /^\d+$/.test(value) ? Number(value) : value;
  return isId(number) ? number : null;
}

export const liveEnvironments = (state) => [...state.environments.values()];

export function environmentWithId(state, id) {
  return liveEnvironments(state).find((environment) => environment.id === id) ?? null;
}

export function favoritesOf(state, user) {
  if (!state.favorites.has(user.id)) state.favorites.set(user.id, new Set());
  return state.favorites.get(user.id);
}

/** The environment as the user reads it: without its member lists, with the user's access. */
export function environmentAnswer(state, environment, user) {
  const { members: _members, roles: _roles, ...fields } = environment;
  return {
    photo: null,
    color: null,
    folder_id: null,
    only_member: 0,
    ...fields,
    permission: environmentPermission(environment),
    card_painel_size: state.environmentPreferences.get(user.id) ?? fields.card_painel_size ?? "sidebar",
    is_favorite: favoritesOf(state, user).has(environment.id),
    user_permission: { id: environment.id * 1000 + user.id, user_id: user.id, environment_id: environment.id, role_environment: environmentRole(state, environment, user.id), permissions: [] },
  };
}

/** The environment named by a path id when the user reaches the level there: else 404, or 403 for a non-member or a lower level. */
export function requireEnvironment(state, user, ref, level = "view") {
  const id = idOf(ref);
  const environment = id === null ? null : environmentWithId(state, id);
  if (!environment) throw new HttpError(404, { message: "Ambiente não encontrado." });
  if (!reachesLevel(environmentRole(state, environment, user.id), level)) throw new HttpError(403, { message: "Sem permissão neste ambiente." });
  return environment;
}

/** The enterprise with that id when the user belongs to it: else 404 or 403. */
export function requireEnterprise(state, user, ref) {
  const id = idOf(ref);
  const enterprise = [...state.enterprises.values()].find((candidate) => candidate.id === id);
  if (!enterprise) throw new HttpError(404, { message: "Empresa não encontrada." });
  if (!(enterprise.members ?? []).includes(user.id)) throw new HttpError(403, { message: "Sem acesso a esta empresa." });
  return enterprise;
}

/** The user's environments of an enterprise (all of them without one). */
export function environmentsOfUser(state, user, enterpriseId = null) {
  return liveEnvironments(state).filter(
    (environment) => environmentRole(state, environment, user.id) !== null && (enterpriseId === null || environment.enterprise_id === enterpriseId),
  );
}

export const isLevel = (value) => LEVELS.includes(value);
