// The console's clients and workspaces. Clients are the state's `users`, with the fixture
// fields `sac_status` (care status, "novo_cliente" when absent), `onboarding_stage`,
// `onboarding_completed_at`, `phone` and `created_at`. Workspaces are the `enterprises`,
// with their `plan` (a slug; none: no subscription), `plan_status`, `current_period_end`,
// `members`, `roles` and `created_at`. Plans come from the table of routes/settings.mjs.

import { HttpError } from "../lib/http.mjs";
import { pagedAnswer } from "../lib/paging.mjs";
import { forStaff } from "./admin.mjs";
import { PLANS } from "./settings.mjs";

const CARE_STATUSES = new Set(["novo_cliente", "em_atendimento", "follow_up", "concluido"]);
const PER_PAGE = 50;
const FREE = "__free__";

const planBySlug = (slug) => PLANS.find((plan) => plan.slug === slug) ?? null;
const memberIds = (enterprise) => enterprise.members ?? [];
const roleOf = (enterprise, userId) => enterprise.roles?.[userId] ?? "owner";

function matchesSearch(query, ...texts) {
  const search = query.get("search")?.trim().toLowerCase();
  return !search || texts.some((text) => typeof text === "string" && text.toLowerCase().includes(search));
}

function enterprisesOf(state, user) {
  return [...state.enterprises.values()].filter((enterprise) => memberIds(enterprise).includes(user.id));
}

function clientRow(state, user) {
  const enterprises = enterprisesOf(state, user);
  const plan = enterprises.map((enterprise) => planBySlug(enterprise.plan)).find(Boolean) ?? null;
  return {
    id: user.id,
    uuid: user.uuid ?? null,
    name: user.name ?? null,
    email: user.email ?? null,
    phone: user.phone ?? null,
    enterprises_names: enterprises.map((enterprise) => enterprise.name).join(", "),
    plan_name: plan?.name ?? null,
    plan_slug: plan?.slug ?? null,
    sac_status: user.sac_status ?? "novo_cliente",
    onboarding_stage: user.onboarding_stage ?? null,
    onboarding_completed_at: user.onboarding_completed_at ?? null,
    created_at: user.created_at ?? null,
  };
}

function clientFilter(query) {
  const status = query.get("status");
  const stage = query.get("onboarding_stage");
  const from = query.get("created_from");
  const to = query.get("created_to");
  return (client) =>
    matchesSearch(query, client.name, client.email, client.phone) &&
    (!status || client.sac_status === status) &&
    (!stage || client.onboarding_stage === stage) &&
    (!from || (client.created_at ?? "").slice(0, 10) >= from) &&
    (!to || (client.created_at ?? "").slice(0, 10) <= to);
}

function workspaceRow(state, enterprise) {
  const plan = planBySlug(enterprise.plan);
  const ownerId = memberIds(enterprise).find((id) => roleOf(enterprise, id) === "owner");
  return {
    id: enterprise.id,
    uuid: enterprise.uuid,
    name: enterprise.name,
    color: enterprise.color ?? null,
    plan_name: plan?.name ?? null,
    plan_slug: plan?.slug ?? null,
    members_count: memberIds(enterprise).length,
    owner_name: state.users.get(ownerId)?.name ?? null,
    created_at: enterprise.created_at ?? null,
  };
}

function workspaceDetail(state, enterprise) {
  const row = workspaceRow(state, enterprise);
  const plan = row.plan_slug
    ? { plan_name: row.plan_name, plan_slug: row.plan_slug, status: enterprise.plan_status ?? "active", current_period_end: enterprise.current_period_end ?? null }
    : null;
  const members = memberIds(enterprise).flatMap((id) => {
    const user = state.users.get(id);
    if (!user) return [];
    return [{ id, uuid: user.uuid ?? null, name: user.name ?? null, email: user.email ?? null, phone: user.phone ?? null, role: roleOf(enterprise, id), joined_at: user.created_at ?? null }];
  });
  return { ...row, plan, members };
}

function workspaceFilter(query) {
  const slug = query.get("plan_slug");
  return (workspace) => matchesSearch(query, workspace.name) && (!slug || workspace.plan_slug === (slug === FREE ? null : slug));
}

export function adminClientRoutes(router) {
  router.get(
    "/admin/clients",
    forStaff(({ state, query }) => {
      const rows = [...state.users.values()].map((user) => clientRow(state, user)).filter(clientFilter(query));
      return { status: 200, body: pagedAnswer(rows, query, PER_PAGE) };
    }),
  );

  router.patch(
    "/admin/clients/:id/sac",
    forStaff(({ state, params, body }) => {
      const user = state.users.get(Number(params.id));
      if (!user) throw new HttpError(404, { message: "Cliente não encontrado." });
      if (!CARE_STATUSES.has(body?.status)) throw new HttpError(422, { message: "Status de atendimento inválido." });
      user.sac_status = body.status;
      return { status: 200, body: { data: clientRow(state, user) } };
    }),
  );

  router.get(
    "/admin/workspaces",
    forStaff(({ state, query }) => {
      const rows = [...state.enterprises.values()].map((enterprise) => workspaceRow(state, enterprise)).filter(workspaceFilter(query));
      return { status: 200, body: pagedAnswer(rows, query, PER_PAGE) };
    }),
  );

  router.get(
    "/admin/workspaces/:uuid",
    forStaff(({ state, params }) => {
      const enterprise = state.enterprises.get(params.uuid);
      if (!enterprise) throw new HttpError(404, { message: "Espaço não encontrado." });
      return { status: 200, body: { data: workspaceDetail(state, enterprise) } };
    }),
  );

  router.get(
    "/admin/plans",
    forStaff(() => ({ status: 200, body: { data: PLANS.map(({ slug, name }) => ({ slug, name })) } })),
  );
}
