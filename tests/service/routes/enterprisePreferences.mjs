// The signed-in user's preferences in one enterprise (the X-Enterprise-Id header): one
// object of area objects, read whole and written whole, kept in memory.

import { HttpError, bearerToken } from "../lib/http.mjs";
import { userForToken } from "../lib/state.mjs";

const isRecord = (value) => typeof value === "object" && value !== null && !Array.isArray(value);

/** The key of the user's preferences in the request's enterprise, which the user must belong to. */
function preferencesKey({ state, headers }) {
  const user = userForToken(state, bearerToken(headers));
  if (!user) throw new HttpError(401, { message: "Unauthenticated." });
  const enterprise = state.enterprises.get(headers["x-enterprise-id"] ?? "");
  if (!enterprise) throw new HttpError(422, { message: "Empresa não informada." });
  if (!(enterprise.members ?? []).includes(user.id)) throw new HttpError(403, { message: "Sem acesso a esta empresa." });
  return `${user.id}:${enterprise.uuid}`;
}

export function enterprisePreferenceRoutes(router) {
  router.get("/enterprise/preferences", (context) => {
    const stored = context.state.enterprisePreferences.get(preferencesKey(context)) ?? {};
    return { status: 200, body: { data: stored } };
  });

  router.put("/enterprise/preferences", (context) => {
    const key = preferencesKey(context);
    const preferences = context.body;
    if (!isRecord(preferences) || !Object.values(preferences).every(isRecord)) {
      throw new HttpError(422, { message: "The preferences must be an object of objects." });
    }
    context.state.enterprisePreferences.set(key, structuredClone(preferences));
    return { status: 200, body: { data: preferences } };
  });
}
