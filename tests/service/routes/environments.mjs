// Environments: create (idempotent by uuid), edit, icon, delete (never the enterprise's
// last one), visibility, members' access, favourites, the lists, the shared-cards preview
// and the views enabled per user. Each change checks the level it needs.

import { HttpError } from "../lib/http.mjs";
import { advanceSeq } from "../lib/changeLog.mjs";
import { environmentRole, reachesLevel } from "../lib/cardAccess.mjs";
import {
  PERMISSIONS,
  environmentAnswer,
  environmentsOfUser,
  environmentWithId,
  favoritesOf,
  idOf,
  isLevel,
  requireEnterprise,
  requireEnvironment,
  signedInUser,
} from "../lib/environmentRecords.mjs";

const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/i;
const EDITABLE = ["name", "photo", "color", "lead"];
const PANEL_SIZES = new Set(["sidebar", "modal", "full"]);

const bodyOf = (context) => context.body ?? {};
const answer = (body, status = 200) => ({ status, body });

function requireName(name) {
  if (typeof name !== "string" || name.trim() === "") throw new HttpError(422, { message: "The name field is required." });
}

function requireFolder(state, folderId, enterpriseId) {
  if (folderId === null || folderId === undefined) return null;
  const id = idOf(folderId);
  const folder = id === null ? null : state.folders.get(id);
  if (!folder || folder.enterprise_id !== enterpriseId) throw new HttpError(422, { message: "The folder id is invalid." });
  return id;
}

function nextEnvironmentId(state) {
  const ids = [...state.environments.values(), ...state.environmentTrash.values()].map((environment) => environment.id);
  return Math.max(100, ...ids) + 1;
}

function trash(state, environment) {
  state.environments.delete(environment.uuid);
  state.environmentTrash.set(environment.uuid, { ...environment, deleted_at: new Date().toISOString() });
}

function createEnvironment(context) {
  const { state } = context;
  const user = signedInUser(context);
  const body = bodyOf(context);
  if (typeof body.uuid !== "string" || !UUID.test(body.uuid)) throw new HttpError(422, { message: "The uuid field is required." });
  requireName(body.name);
  const existing = state.environments.get(body.uuid) ?? state.environmentTrash.get(body.uuid);
  if (existing) throw new HttpError(409, { message: "Ambiente já existe.", environment: environmentAnswer(state, existing, user) });
  const enterprise = requireEnterprise(state, user, body.enterprise_id);
  const permission = body.permission ?? "public";
  if (!PERMISSIONS.has(permission)) throw new HttpError(422, { message: "The permission is invalid." });
  const replaced = body.old_environment_id === null || body.old_environment_id === undefined ? null : requireEnvironment(state, user, body.old_environment_id, "owner");
  const environment = {
    id: nextEnvironmentId(state),
    uuid: body.uuid,
    name: body.name,
    enterprise_id: enterprise.id,
    user_id: user.id,
    photo: body.photo || null,
    color: body.color || null,
    folder_id: requireFolder(state, body.folder_id, enterprise.id),
    permission,
    only_member: 0,
    lead: Boolean(body.lead),
    card_painel_size: "sidebar",
    members: [user.id],
    roles: {},
  };
  state.environments.set(environment.uuid, environment);
  if (replaced) trash(state, replaced);
  return answer({ environment: environmentAnswer(state, environment, user), seq: advanceSeq(state) }, 201);
}

function updateEnvironment(context) {
  const { state } = context;
  const user = signedInUser(context);
  const environment = requireEnvironment(state, user, context.params.id, "owner");
  const body = bodyOf(context);
  if (body.name !== undefined) requireName(body.name);
  for (const field of EDITABLE) if (body[field] !== undefined) environment[field] = body[field];
  if (body.folder_id !== undefined) environment.folder_id = requireFolder(state, body.folder_id, environment.enterprise_id);
  return answer({ environment: environmentAnswer(state, environment, user), seq: advanceSeq(state) });
}

function setColorEmoji(context) {
  const { state } = context;
  const user = signedInUser(context);
  const { id, color = null, photo = null } = bodyOf(context);
  const environment = requireEnvironment(state, user, id, "owner");
  Object.assign(environment, { color, photo });
  return answer({ environment: environmentAnswer(state, environment, user) });
}

function deleteEnvironment(context) {
  const { state } = context;
  const user = signedInUser(context);
  const environment = requireEnvironment(state, user, context.params.id, "owner");
  const siblings = [...state.environments.values()].filter((other) => other.enterprise_id === environment.enterprise_id);
  if (siblings.length <= 1) throw new HttpError(403, { message: "O último ambiente da empresa não pode ser excluído." });
  trash(state, environment);
  return answer({ message: "Ambiente excluído.", options: bodyOf(context), seq: advanceSeq(state) });
}

/** PUT /environment/preferences: the user's task-details layout, answered as every environment's `card_painel_size`. */
function setPanelSize(context) {
  const user = signedInUser(context);
  const size = bodyOf(context).card_painel_size;
  if (!PANEL_SIZES.has(size)) throw new HttpError(422, { message: "The card_painel_size is invalid." });
  context.state.environmentPreferences.set(user.id, size);
  return answer({ data: { card_painel_size: size } });
}

function updatePermission(context) {
  const { state } = context;
  const user = signedInUser(context);
  const { permission, environment_id: environmentId, only_member: onlyMember } = bodyOf(context);
  const environment = requireEnvironment(state, user, environmentId, "owner");
  if (!PERMISSIONS.has(permission)) throw new HttpError(422, { message: "The permission is invalid." });
  Object.assign(environment, { permission, only_member: onlyMember ? 1 : 0 });
  return answer({ environment: environmentAnswer(state, environment, user) });
}

function deleteOtherMembers(context) {
  const { state } = context;
  const user = signedInUser(context);
  const environment = requireEnvironment(state, user, bodyOf(context).environment_id, "owner");
  environment.members = [user.id];
  environment.roles = Object.fromEntries(Object.entries(environment.roles ?? {}).filter(([id]) => Number(id) === user.id));
  return answer({ message: "Acessos removidos." });
}

/** GET /environment/{id}/shared-cards-preview: the cards also linked to other environments. */
function sharedCardsPreview(context) {
  const { state } = context;
  const environment = requireEnvironment(state, signedInUser(context), context.params.id, "owner");
  const shared = [...state.cardStore.cards.values()].filter((card) => {
    const places = new Set((card.card_pivots ?? []).map((place) => place.environment_id));
    return places.has(environment.id) && places.size > 1;
  });
  const destinations = new Map();
  for (const card of shared) {
    const other = (card.card_pivots ?? []).find((place) => place.environment_id !== environment.id);
    const target = environmentWithId(state, other.environment_id);
    const entry = destinations.get(other.environment_id) ?? { id: other.environment_id, name: target?.name ?? "", cards: 0 };
    entry.cards += 1;
    destinations.set(other.environment_id, entry);
  }
  const cards = shared.map((card) => ({ id: card.id, has_custom_fields: (card.content_inputs ?? []).length > 0, was_trashed: Boolean(card.deleted_at), becomes_root_task: card.parent_card_id != null }));
  return answer({ total: shared.length, destination_environments: [...destinations.values()], custom_fields: { total: 0 }, cards });
}

function enableView(context) {
  const { state } = context;
  const user = signedInUser(context);
  const { all_view_id: viewId, user_id: userId, environment_id: environmentId } = bodyOf(context);
  const environment = requireEnvironment(state, user, environmentId, userId === user.id ? "view" : "complete_access");
  if (idOf(viewId) === null || idOf(userId) === null) throw new HttpError(422, { message: "The view and the user are required." });
  const held = [...state.viewRows.values()].find((row) => row.all_view_id === viewId && row.user_id === userId && row.environment_id === environment.id);
  if (held) return answer({ data: held });
  const row = { id: Math.max(0, ...state.viewRows.keys()) + 1, all_view_id: viewId, user_id: userId, environment_id: environment.id };
  state.viewRows.set(row.id, row);
  return answer({ data: row }, 201);
}

function disableView(context) {
  const { state } = context;
  const user = signedInUser(context);
  const row = state.viewRows.get(idOf(context.params.id));
  if (!row) throw new HttpError(404, { message: "Visualização não encontrada." });
  requireEnvironment(state, user, row.environment_id, row.user_id === user.id ? "view" : "complete_access");
  state.viewRows.delete(row.id);
  return answer({ message: "Visualização desativada." });
}

function environmentsByPermission(context) {
  const { state } = context;
  const user = signedInUser(context);
  const level = context.query.get("min_permission") ?? "view";
  if (!isLevel(level)) throw new HttpError(422, { message: "The min permission is invalid." });
  const reached = environmentsOfUser(state, user).filter((environment) => reachesLevel(environmentRole(state, environment, user.id), level));
  return answer({ environments: reached.map((environment) => environmentAnswer(state, environment, user)) });
}

export function environmentRoutes(router) {
  router.post("/environment", createEnvironment);
  router.put("/environment/color/emoji", setColorEmoji);
  router.put("/environment/preferences", setPanelSize);
  router.post("/environment/update-permission", updatePermission);
  router.post("/permission-environment/delete-others", deleteOtherMembers);
  router.get("/environment/user", (context) => {
    const user = signedInUser(context);
    const enterprise = requireEnterprise(context.state, user, context.query.get("enterprise_id"));
    const environments = environmentsOfUser(context.state, user, enterprise.id);
    return answer({ environments: environments.map((environment) => environmentAnswer(context.state, environment, user)) });
  });
  router.get("/environments/by-permission", environmentsByPermission);
  router.put("/environment/:id", updateEnvironment);
  router.delete("/environment/:id", deleteEnvironment);
  router.post("/environment/:id/favorite", (context) => {
    const user = signedInUser(context);
    const environment = requireEnvironment(context.state, user, context.params.id);
    const favorites = favoritesOf(context.state, user);
    if (favorites.has(environment.id)) favorites.delete(environment.id);
    else favorites.add(environment.id);
    return answer({ data: { is_favorite: favorites.has(environment.id) } });
  });
  router.get("/environment/:id/shared-cards-preview", sharedCardsPreview);
  router.post("/view-pipeline-user", enableView);
  router.delete("/view-pipeline-user/:id", disableView);
}

/** Control: GET /environments/records answers the environments, the trashed ones, the folders and the view rows. */
export function environmentControlRoutes(router) {
  router.get("/environments/records", ({ state }) =>
    answer({
      environments: [...state.environments.values()],
      trash: [...state.environmentTrash.values()],
      folders: [...state.folders.values()],
      view_rows: [...state.viewRows.values()],
    }),
  );
}
