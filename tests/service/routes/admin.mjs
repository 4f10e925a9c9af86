// The admin console's session: staff accounts (fixtures' `staff`, apart from `users`) sign in
// for a token of their own, which only the "/admin" paths accept. The users' tokens are
// refused here, and the console's tokens on the users' paths, whose lookup never sees them.

import { randomBytes } from "node:crypto";
import { HttpError, bearerToken } from "../lib/http.mjs";

const TOKEN_LIFETIME_MS = 8 * 3_600_000;
const UNAUTHENTICATED = { message: "Unauthenticated." };

/** The staff record as the API sends it: everything but the password. */
function publicStaff(member) {
  const { password: _password, ...fields } = member;
  return fields;
}

function issueAdminToken(state, staffId) {
  const token = randomBytes(24).toString("base64url");
  const expiresAt = new Date(Date.now() + TOKEN_LIFETIME_MS).toISOString();
  state.adminTokens.set(token, { staffId, expiresAt });
  return { token, expiresAt };
}

/** The staff member a console request is signed in as; 401 for anything else, users' tokens included. */
export function requireStaff({ state, headers }) {
  const token = bearerToken(headers);
  const session = token === null ? undefined : state.adminTokens.get(token);
  const member = session && Date.parse(session.expiresAt) > Date.now() ? state.staff.get(session.staffId) : undefined;
  if (!member) throw new HttpError(401, UNAUTHENTICATED);
  return member;
}

/** A console route: the handler runs for a signed-in staff member only, given as `staff`. */
export function forStaff(handler) {
  return (context) => handler({ ...context, staff: requireStaff(context) });
}

function findByCredentials(records, body) {
  return [...records.values()].find((record) => record.email === body?.email && record.password === body?.password);
}

export function adminSessionRoutes(router) {
  router.post("/admin/auth/login", ({ state, body }) => {
    const member = findByCredentials(state.staff, body);
    if (!member) {
      if (findByCredentials(state.users, body)) throw new HttpError(403, { message: "Acesso restrito a administradores." });
      throw new HttpError(401, { message: "Credenciais inválidas." });
    }
    const { token, expiresAt } = issueAdminToken(state, member.id);
    return { status: 200, body: { token, expires_at: expiresAt, user: publicStaff(member) } };
  });

  router.get(
    "/admin/auth/me",
    forStaff(({ staff }) => ({ status: 200, body: { user: publicStaff(staff) } })),
  );

  router.post(
    "/admin/auth/logout",
    forStaff(({ state, headers }) => {
      state.adminTokens.delete(bearerToken(headers));
      return { status: 204 };
    }),
  );
}

/** Control: `POST /admin/revoke` with `{ token }` revokes that console token, without one every one. */
export function adminControlRoutes(router) {
  router.post("/admin/revoke", ({ state, body }) => {
    const token = body?.token;
    if (token !== undefined && typeof token !== "string") throw new HttpError(400, { message: "token: a console token" });
    const revoked = token === undefined ? state.adminTokens.size : Number(state.adminTokens.has(token));
    if (token === undefined) state.adminTokens.clear();
    else state.adminTokens.delete(token);
    return { status: 200, body: { revoked } };
  });
}
