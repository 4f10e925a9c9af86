// Enterprises and environments: opening them, the user's current and last enterprise,
// field visibility and the enterprise's WhatsApp numbers.

import { HttpError, bearerToken } from "../lib/http.mjs";
import { userForToken } from "../lib/state.mjs";
import { environmentRole, reachesLevel } from "../lib/cardAccess.mjs";

const VIEW_OPTIONS = new Set(["BOTH", "CARD", "DETAIL", "NONE"]);

function signedInUser({ state, headers }) {
  const user = userForToken(state, bearerToken(headers));
  if (!user) throw new HttpError(401, { message: "Unauthenticated." });
  return user;
}

function publicRecord({ members: _members, ...fields }) {
  return fields;
}

const belongs = (record, user) => (record.members ?? []).includes(user.id);

function enterprisesOf(state, user) {
  return [...state.enterprises.values()].filter((enterprise) => belongs(enterprise, user));
}

/** The enterprise the user may open, else 403 (it exists) or 404. */
function memberEnterprise(state, user, uuid) {
  const enterprise = state.enterprises.get(uuid);
  if (!enterprise) throw new HttpError(404, { message: "Empresa não encontrada." });
  if (!belongs(enterprise, user)) throw new HttpError(403, { message: "Sem acesso a esta empresa." });
  return enterprise;
}

function lastEnterpriseUuid(state, user) {
  const last = state.enterprises.get(user.last_enterprise_uuid ?? "");
  if (last && belongs(last, user)) return last.uuid;
  return enterprisesOf(state, user)[0]?.uuid ?? null;
}

function environmentAnswer(state, environment, user) {
  const record = publicRecord(environment);
  return {
    ...record,
    card_painel_size: state.environmentPreferences.get(user.id) ?? record.card_painel_size ?? "sidebar",
    user_permission: { user_id: user.id, environment_id: environment.id, role_environment: environmentRole(state, environment, user.id) },
  };
}

export function workspaceRoutes(router) {
  router.get("/enterprise/:uuid/uuid", (context) => {
    const user = signedInUser(context);
    return { status: 200, body: { enterprise: publicRecord(memberEnterprise(context.state, user, context.params.uuid)) } };
  });

  router.post("/users/switch-enterprise", (context) => {
    const user = signedInUser(context);
    const id = context.body?.enterprise_id;
    const enterprise = [...context.state.enterprises.values()].find((candidate) => candidate.id === id);
    if (!enterprise) throw new HttpError(422, { message: "The enterprise id field is invalid." });
    if (!belongs(enterprise, user)) throw new HttpError(403, { message: "Sem acesso a esta empresa." });
    user.current_enterprise = enterprise.id;
    user.current_enterprise_uuid = enterprise.uuid;
    return { status: 200, body: { message: "Empresa alterada.", enterprise: publicRecord(enterprise) } };
  });

  router.post("/users/last-enterprise", (context) => {
    const user = signedInUser(context);
    const uuid = context.body?.enterprise_uuid;
    const enterprise = context.state.enterprises.get(uuid ?? "");
    if (!enterprise) throw new HttpError(404, { message: "Empresa não encontrada." });
    if (!belongs(enterprise, user)) {
      const suggested = enterprisesOf(context.state, user)[0];
      throw new HttpError(403, { message: "Sem acesso a esta empresa.", data: { suggested_enterprise: suggested ? publicRecord(suggested) : null } });
    }
    user.last_enterprise_uuid = uuid;
    return { status: 200, body: { last_enterprise_uuid: uuid } };
  });

  router.get("/users/last-enterprise", (context) => {
    const user = signedInUser(context);
    const asked = context.query.get("enterprise_uuid");
    if (asked !== null) {
      const enterprise = context.state.enterprises.get(asked);
      if (!enterprise || !belongs(enterprise, user)) throw new HttpError(404, { message: "Empresa não encontrada." });
      return { status: 200, body: { enterprise_uuid: asked, member: true } };
    }
    return { status: 200, body: { last_enterprise_uuid: lastEnterpriseUuid(context.state, user) } };
  });

  router.get("/users/verify-currents", (context) => {
    const user = signedInUser(context);
    return {
      status: 200,
      body: { current_enterprise_uuid: lastEnterpriseUuid(context.state, user), user: { current_enterprise: user.current_enterprise ?? null } },
    };
  });

  router.get("/environment/:uuid/uuid", (context) => {
    const user = signedInUser(context);
    const environment = context.state.environments.get(context.params.uuid);
    if (!environment) throw new HttpError(404, { message: "Ambiente não encontrado." });
    if (!belongs(environment, user)) throw new HttpError(403, { message: "Sem acesso a este ambiente." });
    return { status: 200, body: { environment: environmentAnswer(context.state, environment, user), breadcrumb: environment.breadcrumb ?? [] } };
  });

  router.put("/environment/:uuid/field-visibility", (context) => {
    const user = signedInUser(context);
    const environment = context.state.environments.get(context.params.uuid);
    if (!environment) throw new HttpError(404, { message: "Ambiente não encontrado." });
    if (!reachesLevel(environmentRole(context.state, environment, user.id), "complete_access")) throw new HttpError(403, { message: "Sem permissão." });
    const { field, view_option: viewOption, level } = context.body ?? {};
    if (typeof field !== "string" || !field || !VIEW_OPTIONS.has(viewOption)) {
      throw new HttpError(422, { message: "The field visibility is invalid." });
    }
    const key = level === undefined || level === null ? null : String(level);
    const lists = key === null ? (environment.fields ??= {}) : ((environment.fields_by_level ??= {})[key] ??= {});
    const native = (lists.native_fields ??= []);
    const entry = [...native, ...(lists.custom_fields ?? [])].find((candidate) => candidate.key === field);
    if (entry) entry.view_option = viewOption;
    else native.push({ key: field, label: field, view_option: viewOption });
    return { status: 200, body: { data: { fields: environment.fields ?? {}, fields_by_level: environment.fields_by_level ?? {} } } };
  });

  router.get("/wp/numbers", (context) => {
    const user = signedInUser(context);
    const reached = new Set([...context.state.environments.values()].filter((environment) => environmentRole(context.state, environment, user.id)).map((environment) => environment.id));
    return { status: 200, body: { data: context.state.whatsappNumbers.filter((number) => reached.has(number.environment_id)) } };
  });
}
