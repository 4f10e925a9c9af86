// One column of the board: its own paged query (none while collapsed), its list in the
// board's memory, the header with the card count, paging on scroll, and (with edit) the
// inline new card at the top or the bottom. Its cards are drawn, and it pages, only while
// it is near the board's visible width.

import { useInfiniteQuery, useQueryClient } from "@tanstack/react-query";
import { ChevronLeft, Plus } from "lucide-react";
import { memo, useCallback, useEffect, useMemo, useRef, useState, useSyncExternalStore } from "react";
import { useTranslation } from "../../../kit/hooks/useTranslation";
import { cn } from "../../../kit/cn";
import { useAsRef } from "../../../kit/hooks/useAsRef";
import { LiveControlsContext, useIntentToGoLive } from "../../../kit/hooks/liveOnIntent";
import { ColumnLookButton, ColumnName, ColumnOptions, useColumnControls } from "../../board/columns/ColumnHeaderControls";
import { useColumnDrag } from "../../board/columns/useColumnDrag";
import { Button } from "../../../kit/ui/button";
import type { Pipeline } from "../../records/boardRecords";
import { entryCardId } from "../../board/boardEntries";
import type { BoardMemory } from "../../board/boardMemory";
import { mergeColumnCards } from "../../board/boardMerge";
import { columnKey as columnQueryKey, columnQuery, type BoardView } from "../../board/boardQueries";
import { ColumnCards } from "./ColumnCards";
import { ColumnIcon } from "../../columns/ColumnIcon";
import { BottomZone, EmptyZone, OtherSortHint, useCollapsedDropZone } from "./dnd/DragPieces";
import { useColumnDragOver } from "./dnd/dragOver";
import { dragState } from "../../board/dragState";
import { useFaceShared } from "./cardFace/faceContext";
import { InlineNewCard } from "./InlineNewCard";
import { shouldLoadNextPage } from "./pagingTrigger";
import { matchesSearchTokens } from "../../board/search";
import { seedColumn } from "../../board/seedFromLocal";
import { useInlineCardCreation } from "./useInlineCardCreation";
import { useNearBoardView } from "./useNearBoardView";

const NAME_LIMIT = 17;

export const shortColumnName = (name: string) => (name.length > NAME_LIMIT ? `${name.slice(0, NAME_LIMIT)}...` : name);

interface KanbanColumnProps {
  column: Pipeline;
  columnKey: string;
  view: BoardView;
  memory: BoardMemory;
  collapsed: boolean;
  onCollapsedChange: (columnKey: string, collapsed: boolean) => void;
  searchWords: readonly string[];
  /** The board has its server answer: the column may ask for its own pages. */
  boardReady: boolean;
  /** The sort's label, shown over a column a card is dragged to under another sort. */
  sortLabel: string;
}

function useColumnState(memory: BoardMemory, key: string) {
  const subscribe = useCallback((listener: () => void) => memory.subscribe(key, listener), [memory, key]);
  const cards = useSyncExternalStore(subscribe, () => memory.cards(key));
  const page = useSyncExternalStore(subscribe, () => memory.pageState(key));
  return { cards, page };
}

function KanbanColumnView({ column, columnKey, view, memory, collapsed, onCollapsedChange, searchWords, boardReady, sortLabel }: KanbanColumnProps) {
  const { t } = useTranslation();
  const client = useQueryClient();
  const query = useInfiniteQuery({ ...columnQuery(view, column.id), enabled: !collapsed && boardReady });
  const key = columnQueryKey(view, column.id);
  const keyText = JSON.stringify(key);

  useEffect(() => {
    if (!collapsed) void seedColumn(client, key, view, column.id);
    // The key's text stands for the key and the view.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [client, keyText, collapsed]);

  const pages = query.data?.pages;
  // The board empties its memory on an environment switch, after this column may have merged.
  const clears = useSyncExternalStore(
    useCallback((listener: () => void) => memory.subscribeAll(listener), [memory]),
    () => memory.clearCount(),
  );
  useEffect(() => {
    if (!pages) return;
    memory.setLoadedPages(columnKey, pages.length);
    const incoming = pages.flatMap((page) => page.cards);
    const heldElsewhere = (entry: (typeof incoming)[number]) => {
      const id = entryCardId(entry);
      const holder = id === null ? undefined : memory.columnOfCard(id);
      return holder !== undefined && holder !== columnKey;
    };
    memory.setCards(columnKey, mergeColumnCards({ incoming, held: memory.cards(columnKey), heldElsewhere, loadedPages: pages.length }));
  }, [pages, memory, columnKey, clears]);

  const { cards, page } = useColumnState(memory, columnKey);
  const shown = useMemo(() => (searchWords.length >= 2 ? cards.filter((entry) => matchesSearchTokens(entry.card.title, searchWords)) : cards), [cards, searchWords]);
  const count = Math.max(page?.total ?? 0, cards.length);
  const [inline, setInline] = useState<"top" | "bottom" | null>(null);
  const closeInline = useCallback(() => setInline(null), []);

  const scrollRef = useRef<HTMLDivElement | null>(null);
  const { ref: nearRef, near } = useNearBoardView();
  const frame = useRef<number | null>(null);
  const countAtTrigger = useRef<number | null>(null);
  const paging = useAsRef({
    hasNextPage: query.hasNextPage,
    fetchingNextPage: query.isFetchingNextPage,
    fetchNextPage: query.fetchNextPage,
    cardCount: cards.length,
    inlineCardAtBottom: inline === "bottom",
    near,
  });
  useEffect(() => {
    if (countAtTrigger.current !== cards.length) countAtTrigger.current = null;
  }, [cards.length]);
  // A page request that ends without failing lets the scroll ask again, even when no card
  // came: a refetch of the column (the synchronisation, a live refresh) cancels a page
  // request in flight. A failed one waits for the card count to change, as before.
  const pageRequestSettled = !query.isFetchingNextPage && !query.isFetchNextPageError;
  useEffect(() => {
    if (pageRequestSettled) countAtTrigger.current = null;
  }, [pageRequestSettled]);
  const checkPaging = () => {
    if (frame.current !== null) return;
    frame.current = requestAnimationFrame(() => {
      frame.current = null;
      const body = scrollRef.current;
      const { fetchNextPage, near, ...now } = paging.current;
      if (!body || !near) return;
      const situation = {
        ...now,
        dragging: dragState.isDragging(),
        countAtLastTrigger: countAtTrigger.current,
        scrollTop: body.scrollTop,
        clientHeight: body.clientHeight,
        scrollHeight: body.scrollHeight,
      };
      if (!shouldLoadNextPage(situation)) return;
      countAtTrigger.current = now.cardCount;
      void fetchNextPage();
    });
  };
  // A first page too short to scroll would otherwise never page on: the rule is also read when a page arrives.
  useEffect(checkPaging);
  useEffect(() => () => void (frame.current !== null && cancelAnimationFrame(frame.current)), []);

  const drag = useColumnDragOver(columnKey);
  const { canEdit, environment } = useFaceShared();
  const createCard = useInlineCardCreation({ memory, columnKey, column, environment });
  const canManage = useColumnControls()?.canManage === true;
  const [editing, setEditing] = useState(false);
  const { live: headerLive, handlers: headerIntent } = useIntentToGoLive();
  const { setNode, style: dragStyle, handle, dragging } = useColumnDrag(columnKey, collapsed, !canManage || editing || drag.cardDragging);
  const setSection = useCallback(
    (element: HTMLElement | null) => {
      setNode(element);
      const stopWatching = nearRef(element);
      return () => {
        stopWatching?.();
        setNode(null);
      };
    },
    [setNode, nearRef],
  );

  if (collapsed) {
    return (
      <div ref={setNode} style={dragStyle} {...handle}>
        <CollapsedColumn column={column} columnKey={columnKey} count={count} onExpand={() => !dragState.isDragging() && onCollapsedChange(columnKey, false)} />
      </div>
    );
  }

  return (
    <section
      ref={setSection}
      style={dragStyle}
      data-slot="kanban-column"
      data-column-key={columnKey}
      aria-label={column.name}
      data-drop-target={drag.placement ?? undefined}
      className={cn("relative flex max-h-full w-72 shrink-0 flex-col rounded-2xl bg-muted/50", dragging && "opacity-40")}
    >
      {drag.hint && <OtherSortHint sortLabel={sortLabel} />}
      <LiveControlsContext.Provider value={headerLive}>
      <header className="flex items-center gap-2 px-3 pt-3 pb-2" {...handle} {...headerIntent}>
        <ColumnLookButton column={column} />
        <ColumnName column={column} shown={shortColumnName(column.name)} onEditing={setEditing} />
        <span data-testid="column-count" className="text-xs text-muted-foreground tabular-nums">
          {count}
        </span>
        {canEdit && (
          <Button variant="ghost" size="icon" className="size-7" aria-label={t("add_new", "Adicionar novo")} onPointerDown={(event) => event.stopPropagation()} onClick={() => setInline("top")}>
            <Plus className="size-4" aria-hidden />
          </Button>
        )}
        <ColumnOptions column={column} />
        <Button variant="ghost" size="icon" className="size-7" aria-label={t("collapse_column", "Recolher coluna")} onClick={() => onCollapsedChange(columnKey, true)}>
          <ChevronLeft className="size-4" aria-hidden />
        </Button>
      </header>
      </LiveControlsContext.Provider>
      <div ref={scrollRef} data-slot="column-body" onScroll={checkPaging} className="min-h-0 flex-1 overflow-y-auto px-2">
        {inline === "top" && (
          <div className="mb-2">
            <InlineNewCard onCreate={(name) => createCard(name, true)} onClose={closeInline} />
          </div>
        )}
        {drag.cardDragging && shown.length === 0 ? (
          <EmptyZone columnKey={columnKey} targeted={drag.placement === "empty"} />
        ) : (
          near && <ColumnCards cards={shown} columnColor={column.color} heights={memory.heights} scrollRef={scrollRef} columnKey={columnKey} canDrag={canEdit} drag={drag} />
        )}
        {query.isFetchingNextPage && <div data-testid="page-loading" aria-hidden className="mt-2 h-1.5 animate-pulse rounded-full bg-muted-foreground/20" />}
        <BottomZone columnKey={columnKey} active={drag.cardDragging && shown.length > 0}>
          {inline === "bottom" && (
            <div className="mt-2">
              <InlineNewCard onCreate={(name) => createCard(name, false)} onClose={closeInline} />
            </div>
          )}
          {canEdit && inline !== "bottom" && !query.hasNextPage && (
            <Button variant="ghost" size="sm" className="mt-2 w-full justify-start text-muted-foreground" onClick={() => setInline("bottom")}>
              <Plus className="size-4" aria-hidden />
              {t("new_task", "Novo")}
            </Button>
          )}
        </BottomZone>
      </div>
    </section>
  );
}

function CollapsedColumn({ column, columnKey, count, onExpand }: { column: Pipeline; columnKey: string; count: number; onExpand: () => void }) {
  const { setNodeRef } = useCollapsedDropZone(columnKey);
  return (
    <div
      ref={setNodeRef}
      role="button"
      tabIndex={0}
      data-slot="collapsed-column"
      aria-label={column.name}
      onClick={onExpand}
      onKeyDown={(event) => {
        if (event.key !== "Enter" && event.key !== " ") return;
        event.preventDefault();
        onExpand();
      }}
      className="flex w-[35px] shrink-0 cursor-pointer flex-col items-center gap-2 rounded-2xl bg-muted/50 py-3"
    >
      <ColumnIcon column={column} />
      <span className="text-xs text-muted-foreground tabular-nums">{count}</span>
      <span className="text-sm font-semibold [writing-mode:vertical-rl]">{column.name}</span>
    </div>
  );
}

export const KanbanColumn = memo(KanbanColumnView);
