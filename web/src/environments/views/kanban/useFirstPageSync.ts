// The board answer's first page of each column, written into that column's query (its later
// pages kept), with the column's page state; skipped while a drag runs, a card move is in
// flight or the board is fetching, and for data seeded from the offline store. A column with
// nothing cached yet takes its page while the board draws (as query hydration does: no one
// observes that query yet), so it draws its cards in the board's first pass.

import { useIsMutating, useQueryClient, type InfiniteData } from "@tanstack/react-query";
import { useCallback, useEffect, useMemo, useSyncExternalStore } from "react";
import type { Pipeline } from "../../records/boardRecords";
import { entrySignature } from "../../board/boardEntries";
import type { BoardMemory } from "../../board/boardMemory";
import { nextPageState } from "../../board/boardMerge";
import { columnKey, columnPageOf, type BoardView, type ColumnPage } from "../../board/boardQueries";
import { moveCardMutationKey, useIsDragging } from "../../board/dragState";

interface FirstPageSync {
  view: BoardView;
  memory: BoardMemory;
  columns: readonly { column: Pipeline; key: string }[];
  /** The board's server answer, none for seeded or placeholder data. */
  answer: unknown;
  fetching: boolean;
}

const firstPageOnly = (page: ColumnPage): InfiniteData<ColumnPage, number> => ({ pages: [page], pageParams: [1] });

const sameCards = (a: ColumnPage, b: ColumnPage) => a.cards.length === b.cards.length && a.cards.every((entry, at) => entrySignature(entry) === entrySignature(b.cards[at]));

/** Answers whether the columns' queries hold the answer's first pages, so that they may ask for more. */
export function useFirstPageSync({ view, memory, columns, answer, fetching }: FirstPageSync): boolean {
  const client = useQueryClient();
  const synced = useSyncExternalStore(
    useCallback((listener: () => void) => memory.subscribeSynced(listener), [memory]),
    () => memory.syncedAnswer(),
  );
  const dragging = useIsDragging();
  const moving = useIsMutating({ mutationKey: moveCardMutationKey(view.environmentId) }) > 0;
  useMemo(() => {
    if (answer === undefined || fetching) return;
    for (const { column } of columns) {
      const queryKey = columnKey(view, column.id);
      if (client.getQueryState(queryKey) === undefined) client.setQueryData(queryKey, firstPageOnly(columnPageOf(column.cards)));
    }
  }, [client, view, columns, answer, fetching]);
  useEffect(() => {
    if (answer === undefined || fetching || dragging || moving) return;
    for (const { column, key } of columns) {
      memory.setPageState(key, nextPageState(column, memory.loadedPages(key), memory.pageState(key)));
      const page = columnPageOf(column.cards);
      const queryKey = columnKey(view, column.id);
      const held = client.getQueryData<InfiniteData<ColumnPage, number>>(queryKey);
      if (!held || held.pages.length === 0) client.setQueryData(queryKey, firstPageOnly(page));
      else if (!sameCards(held.pages[0], page)) client.setQueryData<InfiniteData<ColumnPage, number>>(queryKey, { ...held, pages: [page, ...held.pages.slice(1)] });
    }
    memory.markSynced(answer);
  }, [client, view, memory, columns, answer, fetching, dragging, moving]);
  return answer !== undefined && synced === answer;
}
