// Realtime handlers of notes, bound by the enterprise context to its channels: trash
// events, sharing changes, and edits made elsewhere (patched into the caches when the
// event carries the content, else refetched).

import type { QueryClient } from "@tanstack/react-query";
import { notesKeys } from "./notesKeys";

export interface NoteEvent {
  note_id?: number | string;
  actor_id?: number | string | null;
  content?: { title?: unknown; description?: unknown; version?: unknown } | null;
  [field: string]: unknown;
}

export interface NoteHandlerDeps {
  queryClient: QueryClient;
  userId: number | string | null;
  invalidateTrash: () => void;
}

export interface NoteHandlers {
  handleNoteTrashEvent: (event: NoteEvent) => void;
  handleNoteShareChanged: (event: NoteEvent) => void;
  handleNoteRealtime: (event: NoteEvent) => void;
}

const asText = (value: unknown): string => (typeof value === "string" ? value : JSON.stringify(value ?? ""));

type NoteRecord = { id?: unknown; title?: unknown; children?: unknown; notes?: unknown; folders?: unknown };

function retitle(list: unknown, noteId: string, title: unknown): unknown {
  if (!Array.isArray(list)) return list;
  return list.map((note: NoteRecord) => (String(note?.id) === noteId ? { ...note, title } : note));
}

function retitleFolders(folders: unknown, noteId: string, title: unknown): unknown {
  if (!Array.isArray(folders)) return folders;
  return folders.map((folder: NoteRecord) => ({
    ...folder,
    notes: retitle(folder.notes, noteId, title),
    children: retitleFolders(folder.children, noteId, title),
  }));
}

function retitlePage(page: unknown, noteId: string, title: unknown): unknown {
  if (typeof page !== "object" || page === null) return page;
  const record = page as Record<string, unknown>;
  const next: Record<string, unknown> = { ...record };
  for (const field of ["notes", "root_notes"]) if (field in record) next[field] = retitle(record[field], noteId, title);
  if ("folders" in record) next.folders = retitleFolders(record.folders, noteId, title);
  if (Array.isArray(record.pages)) next.pages = record.pages.map((inner) => retitlePage(inner, noteId, title));
  return next;
}

export function createNoteHandlers({ queryClient, userId, invalidateTrash }: NoteHandlerDeps): NoteHandlers {
  return {
    handleNoteTrashEvent: () => invalidateTrash(),
    handleNoteShareChanged: () => void queryClient.invalidateQueries({ queryKey: notesKeys.all() }),
    handleNoteRealtime: (event) => {
      if (userId !== null && event.actor_id !== undefined && String(event.actor_id) === String(userId)) return;
      const noteId = event.note_id;
      const content = event.content;
      if (noteId === undefined || !content) {
        void queryClient.invalidateQueries({ queryKey: notesKeys.all() });
        if (noteId !== undefined) void queryClient.invalidateQueries({ queryKey: notesKeys.note(noteId) });
        return;
      }
      const patch: Record<string, unknown> = {};
      if ("title" in content) patch.title = content.title;
      if ("description" in content) patch.description = asText(content.description);
      if ("version" in content) patch.version = content.version;
      queryClient.setQueryData(notesKeys.note(noteId), (note: unknown) =>
        typeof note === "object" && note !== null ? { ...note, ...patch } : note,
      );
      if ("title" in content) {
        queryClient.setQueriesData({ queryKey: notesKeys.all() }, (data: unknown) => retitlePage(data, String(noteId), content.title));
      }
    },
  };
}
