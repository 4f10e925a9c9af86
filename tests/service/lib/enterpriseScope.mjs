// The signed-in user and the enterprise a request names in its `X-Enterprise-Id` header,
// when the user belongs to it: else 401, 404 or 403.

import { HttpError, bearerToken } from "./http.mjs";
import { userForToken } from "./state.mjs";

export function requestEnterprise({ state, headers }) {
  const user = userForToken(state, bearerToken(headers));
  if (!user) throw new HttpError(401, { message: "Unauthenticated." });
  const enterprise = state.enterprises.get(headers["x-enterprise-id"]);
  if (!enterprise) throw new HttpError(404, { message: "Empresa não encontrada." });
  if (!(enterprise.members ?? []).includes(user.id)) throw new HttpError(403, { message: "Sem acesso a esta empresa." });
  return { user, enterprise };
}
