// A card's notes (`state.cardStore.notes`): the list, create, update and delete. Each
// change needs the right to edit the card, keeps the card's `notes_count` and is recorded
// in the change log. An update naming a `base_version` older than the note's answers 409
// with `error` "version_conflict" and the note as it now is.

import { HttpError } from "../lib/http.mjs";
import { nextStoreId } from "../lib/cardStore.mjs";
import { authorizeCard } from "../lib/cardAccess.mjs";
import { recordCard } from "../lib/cardWrites.mjs";
import { idOf } from "../lib/environmentRecords.mjs";
import { bodyOf, userRoute } from "../lib/userRoute.mjs";

const notesOfCard = (store, card) => [...store.notes.values()].filter((note) => note.card_id === card.id);

function requireTitle(title) {
  if (typeof title !== "string") throw new HttpError(422, { message: "The title field is required." });
  return title;
}

function mentionsOf(value) {
  if (value === undefined || value === null) return [];
  if (!Array.isArray(value) || value.some((id) => idOf(id) === null)) throw new HttpError(422, { message: "The mentions must be a list of user ids." });
  return value.map(idOf);
}

function countNotes(state, card) {
  card.notes_count = notesOfCard(state.cardStore, card).length;
  return recordCard(state, card);
}

function createNote(state, user, body) {
  const card = authorizeCard(state, user, body.card_id, "edit");
  const now = new Date().toISOString();
  const note = {
    id: nextStoreId(state.cardStore, "notes"),
    card_id: card.id,
    title: requireTitle(body.title),
    description: body.description ?? "",
    tag: body.tag ?? null,
    status: body.status ?? null,
    enterprise_id: body.enterprise_id ?? null,
    folder_note_id: body.folder_note_id ?? null,
    mentions: mentionsOf(body.mentions),
    version: 1,
    user_id: user.id,
    edited_by: { id: user.id, name: user.name },
    created_at: now,
    updated_at: now,
  };
  state.cardStore.notes.set(note.id, note);
  return { data: note, seq: countNotes(state, card) };
}

function requireNote(state, user, ref) {
  const note = state.cardStore.notes.get(idOf(ref));
  if (!note) throw new HttpError(404, { message: "Nota não encontrada." });
  return { note, card: authorizeCard(state, user, note.card_id, "edit") };
}

function updateNote(state, user, ref, body) {
  const { note, card } = requireNote(state, user, ref);
  if (body.base_version !== undefined && body.base_version !== null && body.base_version !== note.version) {
    const { title, description, version, edited_by: editedBy, updated_at: updatedAt } = note;
    throw new HttpError(409, { error: "version_conflict", message: "A nota foi alterada por outra pessoa.", title, description, version, edited_by: editedBy, updated_at: updatedAt });
  }
  Object.assign(note, {
    title: requireTitle(body.title),
    description: body.description ?? note.description,
    ...(body.tag !== undefined ? { tag: body.tag } : {}),
    ...(body.status !== undefined ? { status: body.status } : {}),
    mentions: mentionsOf(body.mentions),
    version: note.version + 1,
    edited_by: { id: user.id, name: user.name },
    updated_at: new Date().toISOString(),
  });
  return { data: note, seq: recordCard(state, card) };
}

function deleteNote(state, user, ref) {
  const { note, card } = requireNote(state, user, ref);
  state.cardStore.notes.delete(note.id);
  return { message: "Nota apagada.", seq: countNotes(state, card) };
}

export function cardNoteRoutes(router) {
  router.get(
    "/note/card",
    userRoute((context, user) => ({ data: notesOfCard(context.state.cardStore, authorizeCard(context.state, user, context.query.get("card_id"), "view")) })),
  );
  router.post("/note/card", userRoute((context, user) => createNote(context.state, user, bodyOf(context)), 201));
  router.post("/note/:id/update/card", userRoute((context, user) => updateNote(context.state, user, context.params.id, bodyOf(context))));
  router.delete("/note/:id", userRoute((context, user) => deleteNote(context.state, user, context.params.id)));
}
