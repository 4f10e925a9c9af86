// The queued notes of a card: create, update (with the version it was edited from),
// delete (a note already gone is done).

import type { Id } from "../cardRequestRules";
import { ignoring, list, type Send } from "../data/cardSend";
import { createCardNote, deleteNote, updateCardNote } from "../../notes/notesApi";

export const NOTE_SENDS: Record<string, Send> = {
  "note-create": async (p, cardId) =>
    createCardNote({
      title: p.title as string,
      description: p.description as string,
      tag: p.tag,
      enterprise_id: p.enterpriseId as Id,
      status: p.status,
      card_id: await cardId(),
      mentions: list(p.mentions) as number[],
      ...(p.folderNoteId !== undefined && p.folderNoteId !== null ? { folder_note_id: p.folderNoteId as Id } : {}),
    }),
  "note-update": async (p, cardId) =>
    updateCardNote(p.noteId as Id, {
      title: p.title as string,
      description: p.description as string,
      tag: p.tag,
      status: p.status,
      card_id: await cardId(),
      mentions: list(p.mentions) as number[],
      ...(p.baseVersion !== undefined && p.baseVersion !== null ? { base_version: p.baseVersion as number } : {}),
    }),
  "note-delete": (p) => ignoring([404], () => deleteNote(p.noteId as Id)),
};
