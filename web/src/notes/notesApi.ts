// The notes calls other parts of the page make. Note requests turn a version conflict
// into a NoteVersionConflictError.

import { apiClient } from "../core/http/clients";
import { apiPath } from "../core/http/apiPath";
import type { NotesScope } from "./notesKeys";
import { withNoteConflicts } from "./noteVersionConflict";

type Id = number | string;

export interface NotesQuery {
  userId: Id;
  enterpriseId: Id;
  filter: string;
  scope: NotesScope;
  offset?: number;
  limit?: number;
  search?: string;
}

export interface NotesAnswer {
  folders: unknown[];
  notes: unknown[];
  root_notes: unknown[];
  path: unknown[];
  total_notes: number;
  has_more: boolean;
  my_notes_style: unknown;
}

const data = <T>(request: Promise<{ data: T }>) => request.then((answer) => answer.data);

export function fetchNotes({ userId, enterpriseId, filter, scope, offset, limit, search }: NotesQuery): Promise<NotesAnswer> {
  return data(
    apiClient.get<NotesAnswer>(apiPath`/notes/user/${userId}/enterprise/${enterpriseId}`, {
      params: { filter, page: 1, scope, offset, limit, search },
    }),
  );
}

export interface NoteFolderFields {
  name?: string;
  emoji?: string | null;
  color?: string | null;
  parent_id?: Id | null;
  card_id?: Id;
}

export const createNoteFolder = (fields: NoteFolderFields) => data(apiClient.post("/folder-note", fields));
export const renameNoteFolder = (id: Id, fields: Pick<NoteFolderFields, "name" | "emoji" | "color">) =>
  data(apiClient.put(apiPath`/folder-note/${id}`, fields));
export const deleteNoteFolder = (id: Id) => data(apiClient.delete(apiPath`/folder-note/${id}`));
export const moveNoteFolder = (folderId: Id, folderToId: Id | null) =>
  data(apiClient.post("/folder-note/move", { folder_id: folderId, folder_to_id: folderToId }));
export const moveNoteToFolder = (noteId: Id, folderNoteId: Id | null) =>
  data(apiClient.post("/folder-note/move-note", { note_id: noteId, folder_note_id: folderNoteId }));

/** Answers the stored layout, from {my_notes_style} or {data: {my_notes_style}}. */
export async function saveMyNotesStyle(style: unknown): Promise<unknown> {
  const answer = await data(apiClient.put<{ my_notes_style?: unknown; data?: { my_notes_style?: unknown } }>("/notes/my-notes-style", { my_notes_style: style }));
  return answer?.my_notes_style ?? answer?.data?.my_notes_style;
}

export const moveNotesItem = (item: { item_type: "folder" | "note"; item_id: Id; target_folder_id: Id | null; position: number }) =>
  data(apiClient.post("/notes/move-item", item));
export const excludeNote = (id: Id) => withNoteConflicts(() => data(apiClient.put(apiPath`/note/${id}/excluded`)));

export const fetchTrashNotes = () => data(apiClient.get("/trash/notes"));
export const restoreTrashNotes = (items: unknown[]) => data(apiClient.post("/trash/notes/restore", { items }));

export const fetchCardNotes = (cardId: Id) => data(apiClient.get("/note/card", { params: { card_id: cardId } }));
export const fetchNoteDiscussions = (noteId: Id) =>
  data(apiClient.get<{ data?: unknown }>(apiPath`/notes/${noteId}/discussions`)).then((answer) => answer?.data);

export interface CardNoteFields {
  title: string;
  description: string;
  tag?: unknown;
  status?: unknown;
  card_id: Id;
  mentions?: number[];
}

const withMentions = <T extends { mentions?: number[] }>(fields: T): T =>
  fields.mentions?.length ? fields : { ...fields, mentions: undefined };

export const createCardNote = (fields: CardNoteFields & { enterprise_id: Id; folder_note_id?: Id | null }) =>
  withNoteConflicts(() => data(apiClient.post("/note/card", withMentions(fields))));
export const updateCardNote = (id: Id, fields: CardNoteFields & { base_version?: number }) =>
  withNoteConflicts(() => data(apiClient.post(apiPath`/note/${id}/update/card`, withMentions(fields))));
export const deleteNote = (id: Id) => withNoteConflicts(() => data(apiClient.delete(apiPath`/note/${id}`)));
