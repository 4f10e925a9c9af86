// The users' own notes and note folders (`state.noteStore`, lib/noteStore.mjs):
// - GET /notes/user/{user}/enterprise/{enterprise} with `filter` ("" or "active",
//   "pinned", "archived", "excluded") and `scope` ("mine", "shared" (notes others shared
//   with the user), "all"): the folder tree (scope "mine" and "all") with the notes of the
//   filter in each folder, `root_notes`, the flat `notes`, `total_notes` and the user's
//   `my_notes_style`;
// - the folder calls under /folder-note (create in the `X-Enterprise-Id` enterprise, at
//   most 5 levels deep; rename; delete, its notes going to the top level; move, never into
//   itself or below itself; a note moved between folders);
// - PUT /note/{id}/excluded, PUT /notes/my-notes-style and POST /notes/move-item.
// A folder or note of someone else answers 404.

import { HttpError } from "../lib/http.mjs";
import { requestEnterprise } from "../lib/enterpriseScope.mjs";
import { idOf, requireEnterprise } from "../lib/environmentRecords.mjs";
import { nextNoteStoreId } from "../lib/noteStore.mjs";
import { bodyOf, userRoute } from "../lib/userRoute.mjs";

const MAX_LEVEL = 4;
const FILTERS = {
  "": (note) => !note.excluded && !note.archived,
  active: (note) => !note.excluded && !note.archived,
  pinned: (note) => !note.excluded && !note.archived && note.pinned,
  archived: (note) => !note.excluded && note.archived,
  excluded: (note) => note.excluded,
};

const styleKey = (user, enterpriseId) => `${user.id}:${enterpriseId}`;

function ownFolder(state, user, ref) {
  const folder = state.noteStore.folders.get(idOf(ref));
  if (!folder || folder.user_id !== user.id) throw new HttpError(404, { message: "Pasta não encontrada." });
  return folder;
}

function ownNote(state, user, ref) {
  const note = state.noteStore.notes.get(idOf(ref));
  if (!note || note.user_id !== user.id) throw new HttpError(404, { message: "Nota não encontrada." });
  return note;
}

/** A folder named by the body, or null for the top level. */
const targetFolder = (state, user, ref) => (ref === null || ref === undefined ? null : ownFolder(state, user, ref));

function foldersOf(state, user, enterpriseId) {
  return [...state.noteStore.folders.values()].filter((folder) => folder.user_id === user.id && folder.enterprise_id === enterpriseId);
}

function levelOf(state, folder) {
  let level = 0;
  for (let parent = state.noteStore.folders.get(folder.parent_id); parent; parent = state.noteStore.folders.get(parent.parent_id)) level += 1;
  return level;
}

function isBelow(state, folder, ancestor) {
  for (let current = folder; current; current = state.noteStore.folders.get(current.parent_id)) if (current.id === ancestor.id) return true;
  return false;
}

const noteAnswer = ({ shared_with: _sharedWith, ...note }) => note;

function notesPage({ state, params, query }, user) {
  if (idOf(params.user) !== user.id) throw new HttpError(403, { message: "Notas de outro usuário." });
  const enterprise = requireEnterprise(state, user, params.enterprise);
  const keep = FILTERS[query.get("filter") ?? ""];
  const scope = query.get("scope") ?? "mine";
  if (!keep || !["mine", "shared", "all"].includes(scope)) throw new HttpError(422, { message: "Filtro ou escopo inválido." });
  const inEnterprise = [...state.noteStore.notes.values()].filter((note) => note.enterprise_id === enterprise.id && keep(note));
  const mine = inEnterprise.filter((note) => note.user_id === user.id);
  const shared = inEnterprise.filter((note) => note.user_id !== user.id && (note.shared_with ?? []).includes(user.id));
  const notes = { mine, shared, all: [...mine, ...shared] }[scope];
  const folders = scope === "shared" ? [] : foldersOf(state, user, enterprise.id);
  const treeOf = (parentId) =>
    folders
      .filter((folder) => (folder.parent_id ?? null) === parentId)
      .map((folder) => ({ ...folder, notes: notes.filter((note) => note.folder_note_id === folder.id).map(noteAnswer), children: treeOf(folder.id) }));
  const filed = new Set(folders.map((folder) => folder.id));
  return {
    folders: treeOf(null),
    root_notes: notes.filter((note) => !filed.has(note.folder_note_id)).map(noteAnswer),
    notes: notes.map(noteAnswer),
    path: [],
    total_notes: notes.length,
    has_more: false,
    my_notes_style: state.noteStore.styles.get(styleKey(user, enterprise.id)) ?? {},
  };
}

function requireName(name) {
  if (typeof name !== "string" || !name.trim()) throw new HttpError(422, { message: "O nome da pasta é obrigatório." });
  return name.trim();
}

function createFolder(context) {
  const { user, enterprise } = requestEnterprise(context);
  const body = bodyOf(context);
  const parent = targetFolder(context.state, user, body.parent_id);
  if (parent && levelOf(context.state, parent) >= MAX_LEVEL) throw new HttpError(422, { message: "Limite de subpastas atingido." });
  const id = nextNoteStoreId(context.state.noteStore, "folders");
  const folder = { id, uuid: `note-folder-${id}`, name: requireName(body.name), emoji: body.emoji ?? null, color: body.color ?? null, parent_id: parent?.id ?? null, user_id: user.id, enterprise_id: enterprise.id };
  context.state.noteStore.folders.set(id, folder);
  return { status: 201, body: { data: folder } };
}

function renameFolder({ state, params, ...context }, user) {
  const folder = ownFolder(state, user, params.id);
  const body = bodyOf(context);
  if ("name" in body) folder.name = requireName(body.name);
  for (const field of ["emoji", "color"]) if (field in body) folder[field] = body[field] ?? null;
  return { data: folder };
}

function deleteFolder({ state, params }, user) {
  const folder = ownFolder(state, user, params.id);
  const gone = [...state.noteStore.folders.values()].filter((candidate) => isBelow(state, candidate, folder));
  const ids = new Set(gone.map((candidate) => candidate.id));
  for (const note of state.noteStore.notes.values()) if (ids.has(note.folder_note_id)) note.folder_note_id = null;
  for (const id of ids) state.noteStore.folders.delete(id);
  return { message: "Pasta excluída." };
}

function moveFolder(state, user, folderRef, targetRef) {
  const folder = ownFolder(state, user, folderRef);
  const target = targetFolder(state, user, targetRef);
  if (target && isBelow(state, target, folder)) throw new HttpError(422, { message: "Não é possível mover uma pasta para dentro dela mesma ou de uma subpasta." });
  folder.parent_id = target?.id ?? null;
  return folder;
}

function moveNote(state, user, noteRef, folderRef) {
  const note = ownNote(state, user, noteRef);
  note.folder_note_id = targetFolder(state, user, folderRef)?.id ?? null;
  return noteAnswer(note);
}

function saveStyle(context) {
  const { user, enterprise } = requestEnterprise(context);
  const style = bodyOf(context).my_notes_style;
  if (typeof style !== "object" || style === null || Array.isArray(style)) throw new HttpError(422, { message: "my_notes_style deve ser um objeto." });
  context.state.noteStore.styles.set(styleKey(user, enterprise.id), structuredClone(style));
  return { status: 200, body: { my_notes_style: style } };
}

function moveItem({ state, ...context }, user) {
  const { item_type: type, item_id: itemId, target_folder_id: targetId } = bodyOf(context);
  if (type === "folder") return { data: moveFolder(state, user, itemId, targetId) };
  if (type === "note") return { data: moveNote(state, user, itemId, targetId) };
  throw new HttpError(422, { message: "item_type deve ser folder ou note." });
}

export function noteRoutes(router) {
  router.get("/notes/user/:user/enterprise/:enterprise", userRoute(notesPage));
  router.post("/folder-note/move", userRoute(({ state, ...context }, user) => ({ data: moveFolder(state, user, bodyOf(context).folder_id, bodyOf(context).folder_to_id) })));
  router.post("/folder-note/move-note", userRoute(({ state, ...context }, user) => ({ data: moveNote(state, user, bodyOf(context).note_id, bodyOf(context).folder_note_id) })));
  router.post("/folder-note", createFolder);
  router.put("/folder-note/:id", userRoute(renameFolder));
  router.delete("/folder-note/:id", userRoute(deleteFolder));
  router.put("/note/:id/excluded", userRoute(({ state, params }, user) => ({ data: noteAnswer(Object.assign(ownNote(state, user, params.id), { excluded: true })) })));
  router.put("/notes/my-notes-style", saveStyle);
  router.post("/notes/move-item", userRoute(moveItem));
}
