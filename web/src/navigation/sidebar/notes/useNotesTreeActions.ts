// What the notes tree does to the server and to the cached notes lists: a note dropped on
// a folder, a folder dragged inside the tree, moved from its dialog or deleted with its notes.
// Each change shows at once and is put back or refreshed when the server refuses it.

import { useQueryClient, type QueryClient } from "@tanstack/react-query";
import { useCallback, useRef } from "react";
import { toast } from "../../../kit/toast";
import { deleteNoteFolder, excludeNote, moveNoteFolder, moveNotesItem, moveNoteToFolder, saveMyNotesStyle } from "../../../notes/notesApi";
import { notesKeys } from "../../../notes/notesKeys";
import { invalidateNoteLists } from "../../../notes/notesQueries";
import { moveFolderInAnswer, moveNoteInAnswer, type NoteFolder, type NotesTreeAnswer } from "./notesTree";
import type { NotesDropPlan } from "./notesTreeDrop";
import { isRecord } from "../../../kit/isRecord";

/** The tree's query: the user's own notes without a filter. */
export const NOTES_TREE_KEY = notesKeys.list("", "mine");

function noteIdsIn(data: unknown, into: Set<number>): void {
  if (Array.isArray(data)) {
    for (const entry of data) noteIdsIn(entry, into);
    return;
  }
  if (!isRecord(data)) return;
  for (const field of ["notes", "root_notes"]) {
    const list = data[field];
    if (Array.isArray(list)) for (const note of list) if (isRecord(note) && typeof note.id === "number") into.add(note.id);
  }
  noteIdsIn(data.folders, into);
  noteIdsIn(data.children, into);
  noteIdsIn(data.pages, into);
}

/** The note a drop names: a positive integer, from the note drag type or plain text, of a note in the cached notes lists; else null. */
export function droppedNoteId(queryClient: QueryClient, dragType: string, plainText: string): number | null {
  const text = (dragType || plainText).trim();
  if (!/^\d+$/.test(text)) return null;
  const id = Number(text);
  if (!Number.isSafeInteger(id) || id <= 0) return null;
  const known = new Set<number>();
  for (const [, data] of queryClient.getQueriesData({ queryKey: notesKeys.all() })) noteIdsIn(data, known);
  return known.has(id) ? id : null;
}

/** A cached notes list with the note in its new folder: trees move it, paged lists get the new `folder_note_id`. */
function withNoteMoved(data: unknown, noteId: number, folderId: number | null): unknown {
  if (!isRecord(data)) return data;
  if (Array.isArray(data.pages)) return { ...data, pages: data.pages.map((page) => withNoteMoved(page, noteId, folderId)) };
  if ("folders" in data || "root_notes" in data) return moveNoteInAnswer(data as NotesTreeAnswer, noteId, folderId);
  if (Array.isArray(data.notes)) {
    return { ...data, notes: data.notes.map((note: unknown) => (isRecord(note) && note.id === noteId ? { ...note, folder_note_id: folderId } : note)) };
  }
  return data;
}

const refreshPagedLists = (queryClient: QueryClient) =>
  Promise.all([queryClient.invalidateQueries({ queryKey: ["notes", "infinite"] }), queryClient.invalidateQueries({ queryKey: ["notes", "folder"] })]);

const settled = (request: Promise<unknown>): Promise<boolean> =>
  request.then(
    () => true,
    () => false,
  );

export function useNotesTreeActions(onFolderDeleted: (folderId: number) => void) {
  const queryClient = useQueryClient();
  // The notes of a folder being deleted already moved or deleted, across attempts.
  const handled = useRef(new Map<number, Set<number>>());

  const dropNote = useCallback(
    async (noteId: number, folderId: number | null) => {
      queryClient.setQueriesData({ queryKey: notesKeys.all() }, (data: unknown) => withNoteMoved(data, noteId, folderId));
      try {
        await moveNoteToFolder(noteId, folderId);
      } catch {
        void invalidateNoteLists(queryClient);
        toast.error("Erro ao mover nota");
      }
    },
    [queryClient],
  );

  const dropInTree = useCallback(
    async (plan: NotesDropPlan) => {
      if (plan.kind === "refused") return void toast.error(plan.message);
      if (plan.kind !== "layout") return;
      const before = queryClient.getQueryData<NotesTreeAnswer>(NOTES_TREE_KEY);
      const { move } = plan;
      queryClient.setQueryData<NotesTreeAnswer>(NOTES_TREE_KEY, (answer) =>
        answer && { ...(move ? moveFolderInAnswer(answer, plan.folderId, move.targetFolderId) : answer), my_notes_style: plan.layout },
      );
      const styleSaved = settled(saveMyNotesStyle(plan.layout));
      const moved = move
        ? settled(moveNotesItem({ item_type: "folder", item_id: plan.folderId, target_folder_id: move.targetFolderId, position: move.position }))
        : Promise.resolve(true);
      if (!(await styleSaved)) {
        queryClient.setQueryData(NOTES_TREE_KEY, before);
        toast.error("Erro ao salvar preferências das notas");
      }
      if (!move) return;
      if (await moved) void refreshPagedLists(queryClient);
      else {
        toast.error("Erro ao mover item");
        void invalidateNoteLists(queryClient);
      }
    },
    [queryClient],
  );

  const moveFolder = useCallback(
    async (folderId: number, targetId: number | null) => {
      const before = queryClient.getQueryData<NotesTreeAnswer>(NOTES_TREE_KEY);
      if (before) queryClient.setQueryData(NOTES_TREE_KEY, moveFolderInAnswer(before, folderId, targetId));
      try {
        await moveNoteFolder(folderId, targetId);
        toast.success("Pasta movida");
      } catch {
        queryClient.setQueryData(NOTES_TREE_KEY, before);
        toast.error("Erro ao mover pasta");
      } finally {
        void invalidateNoteLists(queryClient);
      }
    },
    [queryClient],
  );

  /** Moves the kept notes to the top level and deletes the others, then the folder once none failed. */
  const deleteFolder = useCallback(
    async (folder: NoteFolder, keptNoteIds: readonly number[], deletedNoteIds: readonly number[]) => {
      const done = handled.current.get(folder.id) ?? new Set<number>();
      handled.current.set(folder.id, done);
      const requests = [
        ...keptNoteIds.map((id) => ({ id, send: () => moveNoteToFolder(id, null) })),
        ...deletedNoteIds.map((id) => ({ id, send: () => excludeNote(id) })),
      ].filter(({ id }) => !done.has(id));
      const outcomes = await Promise.all(requests.map(async ({ id, send }) => ({ id, ok: await settled(send()) })));
      for (const { id, ok } of outcomes) if (ok) done.add(id);
      const failed = outcomes.filter(({ ok }) => !ok).length;
      if (failed > 0) {
        toast.error(
          failed === 1
            ? "1 nota não pôde ser movida/excluída — a pasta não foi apagada."
            : `${failed} notas não puderam ser movidas/excluídas — a pasta não foi apagada.`,
        );
        void invalidateNoteLists(queryClient);
        return;
      }
      try {
        await deleteNoteFolder(folder.id);
        handled.current.delete(folder.id);
        toast.success("Pasta excluída");
        onFolderDeleted(folder.id);
      } catch {
        toast.error("Erro ao excluir pasta");
      } finally {
        void invalidateNoteLists(queryClient);
      }
    },
    [queryClient, onFolderDeleted],
  );

  return { dropNote, dropInTree, moveFolder, deleteFolder };
}
