// The sidebar's folders: the tree with the environments in and outside them, the user's
// favourites and layout object, and the folder changes (create, edit, delete, move a
// folder, move an environment, save the layout).

import { HttpError } from "../lib/http.mjs";
import { environmentAnswer, environmentsOfUser, favoritesOf, idOf, requireEnterprise, requireEnvironment, signedInUser } from "../lib/environmentRecords.mjs";

const answer = (body, status = 200) => ({ status, body });
const bodyOf = (context) => context.body ?? {};

function requireFolder(state, user, ref) {
  const folder = state.folders.get(idOf(ref));
  if (!folder) throw new HttpError(404, { message: "Pasta não encontrada." });
  requireEnterprise(state, user, folder.enterprise_id);
  return folder;
}

/** The folder with its sub-folders and the user's environments in it, as the sidebar reads it. */
function folderTree(state, user, folder) {
  const children = [...state.folders.values()].filter((child) => child.parent_id === folder.id);
  const environments = environmentsOfUser(state, user, folder.enterprise_id).filter((environment) => environment.folder_id === folder.id);
  return {
    ...folder,
    children: children.map((child) => folderTree(state, user, child)),
    environments: environments.map((environment) => environmentAnswer(state, environment, user)),
  };
}

function folderList(context) {
  const { state } = context;
  const user = signedInUser(context);
  const enterprise = requireEnterprise(state, user, context.query.get("enterprise_id"));
  const mine = environmentsOfUser(state, user, enterprise.id);
  const roots = [...state.folders.values()].filter((folder) => folder.enterprise_id === enterprise.id && folder.parent_id === null);
  const favorites = favoritesOf(state, user);
  return answer({
    folders: roots.map((folder) => ({ folder: folderTree(state, user, folder) })),
    environments: mine.filter((environment) => environment.folder_id == null).map((environment) => environmentAnswer(state, environment, user)),
    favorite_environments: mine.filter((environment) => favorites.has(environment.id)).map((environment) => environmentAnswer(state, environment, user)),
    sidebar_style: state.sidebarStyles.get(user.id) ?? {},
  });
}

function requireName(name) {
  if (typeof name !== "string" || name.trim() === "") throw new HttpError(422, { message: "The name field is required." });
}

/** The parent a folder may take: null (top level) or a folder of the same enterprise that is not the folder or below it. */
function requireParent(state, user, ref, enterpriseId, moving = null) {
  if (ref === null || ref === undefined || ref === "null") return null;
  const parent = requireFolder(state, user, ref);
  if (parent.enterprise_id !== enterpriseId) throw new HttpError(422, { message: "The parent folder is invalid." });
  for (let step = parent; step && moving; step = state.folders.get(step.parent_id)) {
    if (step.id === moving.id) throw new HttpError(422, { message: "A pasta não pode ir para dentro de si mesma." });
  }
  return parent.id;
}

function createFolder(context) {
  const { state } = context;
  const user = signedInUser(context);
  const body = bodyOf(context);
  requireName(body.name);
  const enterprise = requireEnterprise(state, user, body.enterprise_id);
  const folder = {
    id: Math.max(0, ...state.folders.keys()) + 1,
    name: body.name,
    emoji: body.emoji ?? "",
    color: body.color ?? null,
    parent_id: requireParent(state, user, body.parent_id, enterprise.id),
    enterprise_id: enterprise.id,
  };
  state.folders.set(folder.id, folder);
  return answer({ folder }, 201);
}

function updateFolder(context) {
  const { state } = context;
  const user = signedInUser(context);
  const folder = requireFolder(state, user, context.params.id);
  const body = bodyOf(context);
  if (body.name !== undefined) requireName(body.name);
  const parentId = body.parent_id === undefined ? folder.parent_id : requireParent(state, user, body.parent_id, folder.enterprise_id, folder);
  Object.assign(folder, { name: body.name ?? folder.name, emoji: body.emoji ?? folder.emoji, color: body.color ?? folder.color, parent_id: parentId });
  return answer({ folder });
}

/** Deletes the folder and its sub-folders; their environments go to the top level. */
function deleteFolder(context) {
  const { state } = context;
  const folder = requireFolder(state, signedInUser(context), context.params.id);
  const gone = new Set([folder.id]);
  // a set's iteration visits what is added while it runs: every level below the folder
  for (const id of gone) for (const candidate of state.folders.values()) if (candidate.parent_id === id) gone.add(candidate.id);
  for (const id of gone) state.folders.delete(id);
  for (const environment of state.environments.values()) if (gone.has(environment.folder_id)) environment.folder_id = null;
  return answer({ message: "Pasta excluída." });
}

function moveFolder(context) {
  const { state, query } = context;
  const user = signedInUser(context);
  const folder = requireFolder(state, user, query.get("folder_id"));
  folder.parent_id = requireParent(state, user, query.get("folder_to_id") ?? "null", folder.enterprise_id, folder);
  return answer({ folder });
}

function moveItem(context) {
  const { state } = context;
  const user = signedInUser(context);
  const { item_type: type, item_id: itemId, target_folder_id: target, position } = bodyOf(context);
  if (type !== "environment") throw new HttpError(422, { message: "The item type is invalid." });
  const environment = requireEnvironment(state, user, itemId, "owner");
  const folderId = target === null || target === undefined ? null : requireFolder(state, user, target).id;
  if (folderId !== null && state.folders.get(folderId).enterprise_id !== environment.enterprise_id) throw new HttpError(422, { message: "The target folder is invalid." });
  environment.folder_id = folderId;
  return answer({ environment: environmentAnswer(state, environment, user), position: position ?? null });
}

function saveSidebarStyle(context) {
  const user = signedInUser(context);
  const style = bodyOf(context).sidebar_style;
  if (typeof style !== "object" || style === null || Array.isArray(style)) throw new HttpError(422, { message: "The sidebar style must be an object." });
  context.state.sidebarStyles.set(user.id, structuredClone(style));
  return answer({ data: { sidebar_style: style } });
}

export function folderRoutes(router) {
  router.get("/folder", folderList);
  router.post("/folder", createFolder);
  // a state-changing GET, as the server has it; before GET /folder/{id}
  router.get("/folder/move-folder-to-folder", moveFolder);
  router.post("/folder/move-item", moveItem);
  router.put("/folder/sidebar-style", saveSidebarStyle);
  router.get("/folder/:id", (context) => answer({ folder: folderTree(context.state, signedInUser(context), requireFolder(context.state, signedInUser(context), context.params.id)) }));
  router.put("/folder/:id", updateFolder);
  router.delete("/folder/:id", deleteFolder);
}
