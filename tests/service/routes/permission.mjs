// The user's role in an enterprise, from the enterprise record's `roles` (user id →
// role name; a member without an entry is an owner, as in routes/settings.mjs).

import { HttpError, bearerToken } from "../lib/http.mjs";
import { userForToken } from "../lib/state.mjs";

export function permissionRoutes(router) {
  router.get("/auth/permission", ({ state, headers, query }) => {
    const user = userForToken(state, bearerToken(headers));
    if (!user) throw new HttpError(401, { message: "Unauthenticated." });
    const id = Number(query.get("enterprise_id"));
    const enterprise = [...state.enterprises.values()].find((candidate) => candidate.id === id);
    if (!enterprise) throw new HttpError(404, { message: "Empresa não encontrada." });
    if (!(enterprise.members ?? []).includes(user.id)) throw new HttpError(403, { message: "Sem acesso a esta empresa." });
    return { status: 200, body: { role: enterprise.roles?.[String(user.id)] ?? "owner" } };
  });
}
