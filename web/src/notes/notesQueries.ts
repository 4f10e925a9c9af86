// Query options of the notes data other parts of the page read, and the mutations that
// refresh the notes and card-notes lists when they settle.

import { queryOptions, useMutation, useQueryClient, type QueryClient } from "@tanstack/react-query";
import { toast } from "../kit/toast";
import { fetchCardNotes, fetchNoteDiscussions, fetchNotes, saveMyNotesStyle, type NotesQuery } from "./notesApi";
import { notesKeys } from "./notesKeys";

const THIRTY_SECONDS = 30_000;

export const notesQuery = (query: NotesQuery) =>
  queryOptions({ queryKey: notesKeys.list(query.filter, query.scope), queryFn: () => fetchNotes(query), refetchOnMount: false });

export const cardNotesQuery = (cardId: number) =>
  queryOptions({
    queryKey: notesKeys.cardNotes(cardId),
    queryFn: () => fetchCardNotes(cardId),
    enabled: cardId > 0,
    staleTime: THIRTY_SECONDS,
    refetchOnWindowFocus: false,
  });

export const noteDiscussionsQuery = (noteId: number) =>
  queryOptions({
    queryKey: notesKeys.discussions(noteId),
    queryFn: () => fetchNoteDiscussions(noteId),
    enabled: noteId > 0,
    staleTime: THIRTY_SECONDS,
    retry: false,
  });

export function invalidateNoteLists(queryClient: QueryClient): Promise<unknown> {
  return Promise.all([
    queryClient.invalidateQueries({ queryKey: notesKeys.all() }),
    queryClient.invalidateQueries({ queryKey: notesKeys.cardNotes() }),
  ]);
}

/** A folder or move request that refreshes both note lists when it settles. */
export function useNotesMutation<TVariables, TAnswer>(request: (variables: TVariables) => Promise<TAnswer>) {
  const queryClient = useQueryClient();
  return useMutation({ mutationFn: request, onSettled: () => invalidateNoteLists(queryClient) });
}

export function useSaveMyNotesStyle(filter: unknown, scope: NotesQuery["scope"]) {
  const queryClient = useQueryClient();
  return useMutation({
    mutationFn: saveMyNotesStyle,
    onSuccess: (style) =>
      queryClient.setQueryData(notesKeys.list(filter, scope), (data: unknown) =>
        typeof data === "object" && data !== null ? { ...data, my_notes_style: style } : data,
      ),
    onError: () => toast.error("Erro ao salvar preferências das notas"),
  });
}
