import { keyId, type KeyId } from "../core/query/queryKeys";

export const notesKeys = {
  all: () => ["notes"] as const,
  list: (filter: unknown, scope: NotesScope) => ["notes", filter, scope] as const,
  note: (noteId: KeyId) => ["note", keyId(noteId)] as const,
  cardNotes: (cardId?: KeyId) => (cardId === undefined ? ["cardNotes"] : ["cardNotes", keyId(cardId)]),
  discussions: (noteId: KeyId) => ["note-discussions", keyId(noteId)] as const,
};

export type NotesScope = "mine" | "shared" | "all";
