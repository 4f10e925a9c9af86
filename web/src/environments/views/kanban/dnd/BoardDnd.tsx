// The board's drag and drop: one context for card and column drags with the pointer
// (after 3 px), the collision rules, auto-scroll, the keyed drag-over state, the drop
// steps and the floating copy, which lingers 180 ms for the drop animation.

import {
  closestCenter,
  closestCorners,
  DndContext,
  DragOverlay,
  PointerSensor,
  pointerWithin,
  rectIntersection,
  useSensor,
  useSensors,
  type CollisionDetection,
  type DragEndEvent,
  type DragOverEvent,
  type DragStartEvent,
} from "@dnd-kit/core";
import { useQueryClient } from "@tanstack/react-query";
import { createContext, useCallback, useContext, useRef, useState, type ReactNode } from "react";
import { useTranslation } from "../../../../kit/hooks/useTranslation";
import { useAsRef } from "../../../../kit/hooks/useAsRef";
import { toast } from "../../../../kit/toast";
import { horizontalAxis } from "../../../../kit/sortable/dragAxis";
import type { BoardEntry } from "../../../board/boardEntries";
import type { BoardMemory } from "../../../board/boardMemory";
import type { BoardView } from "../../../board/boardQueries";
import { KanbanCardFace } from "../cardFace/KanbanCardFace";
import type { CardDragData } from "./DragPieces";
import { dragOver } from "./dragOver";
import { dragState } from "../../../board/dragState";
import { dropCard, isCustomOrder, restoreSnapshot, sendRememberedMove, writeColumnLists, type DropDeps } from "./dropCard";
import { applyMove, columnHolding, rankCandidates, resolveTarget, type BoardLists } from "./dropTargets";
import { showMove, useMoveCardMutation } from "./useMoveCardMutation";

const OVERLAY_LINGER_MS = 180;
const DROP_ANIMATION = { duration: OVERLAY_LINGER_MS, easing: "cubic-bezier(0.2, 0, 0, 1)" };
const NARROW_COLUMN_PX = 100;
const canScroll = (element: Element) => element.scrollHeight > element.clientHeight || element.scrollWidth > element.clientWidth;
const AUTO_SCROLL = { acceleration: 12, interval: 16, threshold: { x: 0.2, y: 0.25 }, canScroll };

export interface ColumnDragData {
  type: "column";
  collapsed: boolean;
}

type Active = { kind: "card"; entry: BoardEntry; color: string | null | undefined } | { kind: "column"; collapsed: boolean };

/** Columns among columns (corners for a collapsed one); cards among the rest, under the pointer first, ranked, the last target kept. */
export function boardCollisions(): { detect: CollisionDetection; forget: () => void } {
  const remembered: { current: string | null } = { current: null };
  const detect: CollisionDetection = (args) => {
    if (args.active.data.current?.type === "column") {
      const columns = args.droppableContainers.filter((container) => container.data.current?.type === "column");
      const width = args.active.rect.current.initial?.width ?? NARROW_COLUMN_PX;
      return (width < NARROW_COLUMN_PX ? closestCorners : closestCenter)({ ...args, droppableContainers: columns });
    }
    const within = pointerWithin(args);
    const hits = within.length > 0 ? within : rectIntersection(args);
    const ranked = rankCandidates(hits.map((hit) => ({ hit, id: String(hit.id), value: Number(hit.data?.value ?? 0) })));
    if (ranked.length > 0) {
      remembered.current = ranked[0].id;
      return [ranked[0].hit];
    }
    return remembered.current === null ? [] : [{ id: remembered.current }];
  };
  return { detect, forget: () => void (remembered.current = null) };
}

/** Sends the move of a card dropped while it was being created, once its creation is confirmed; nothing when it was not dragged. */
type SendRememberedMove = (temporaryCardId: string, confirmed: BoardEntry) => void;

const RememberedMoveContext = createContext<SendRememberedMove>(() => undefined);

/** For the card creation: call with the temporary id and the confirmed entry, placed where the temporary one was. */
export const useSendRememberedMove = () => useContext(RememberedMoveContext);

interface BoardDndProps {
  memory: BoardMemory;
  view: BoardView;
  columnIdOf: (columnKey: string) => number | undefined;
  onColumnDrop: (activeKey: string, overKey: string | null) => void;
  children: ReactNode;
}

interface CardDrag {
  cardId: string;
  snapshot: BoardLists;
}

/** The drop line's key and gap, or the other-sort hint, for the card over `overId`. */
function previewOver(memory: BoardMemory, view: BoardView, drag: CardDrag, overId: string | null): void {
  const lists = memory.allLists();
  const columnOf = (id: string) => memory.columnOfCard(id);
  const target = overId === null ? null : resolveTarget({ overId, cardId: drag.cardId, lists, startLists: drag.snapshot, columnOf });
  if (!target) {
    dragOver.set({ target: null, line: null, lineGap: null, hintColumn: null });
    return;
  }
  const fromKey = columnHolding(lists, drag.cardId, columnOf(drag.cardId));
  const targetKey = `${target.columnKey}|${target.placement}`;
  if (!isCustomOrder(view)) {
    dragOver.set({ target: targetKey, line: null, lineGap: null, hintColumn: target.columnKey === fromKey ? null : target.columnKey });
    return;
  }
  const moved = applyMove(lists, drag.cardId, target, columnOf);
  if (!moved) return;
  const sourceIndex = fromKey === target.columnKey ? (lists.get(fromKey) ?? []).findIndex((entry) => moved.next.get(fromKey)?.[moved.finalIndex] === entry) : -1;
  const lineGap = sourceIndex >= 0 && moved.finalIndex > sourceIndex ? moved.finalIndex + 1 : moved.finalIndex;
  dragOver.set({ target: targetKey, line: `${target.columnKey}|${moved.finalIndex}`, lineGap, hintColumn: null });
}

export function BoardDnd({ memory, view, columnIdOf, onColumnDrop, children }: BoardDndProps) {
  const client = useQueryClient();
  const { t } = useTranslation();
  const moveCard = useMoveCardMutation(view);
  const [active, setActive] = useState<Active | null>(null);
  const drag = useRef<CardDrag | null>(null);
  const linger = useRef<number | undefined>(undefined);
  const sensors = useSensors(useSensor(PointerSensor, { activationConstraint: { distance: 3 } }));
  const [collisions] = useState(boardCollisions);

  const deps = useAsRef<DropDeps>({
    memory,
    view,
    columnIdOf,
    writeColumns: (lists) => writeColumnLists(client, view, columnIdOf, lists),
    move: (move) => moveCard.mutateAsync(move),
    show: (move) => showMove(client, view, move),
    remember: (move) => dragState.remember(move),
    notify: { info: (text) => toast.info(text), error: (text) => toast.error(text) },
    texts: {
      customSortHint: t("reorder_needs_custom_sort", "Para reordenar dentro da coluna, use a ordenação Personalizado."),
      moveFailed: "Erro ao mover card",
    },
  });
  const columnDrop = useAsRef(onColumnDrop);
  const sendRemembered = useCallback<SendRememberedMove>(
    (temporaryCardId, confirmed) => {
      const remembered = dragState.take(temporaryCardId);
      if (remembered) void sendRememberedMove(deps.current, remembered, confirmed);
    },
    [deps],
  );

  const finish = () => {
    drag.current = null;
    collisions.forget();
    dragOver.reset();
    dragState.setDragging(false);
    window.clearTimeout(linger.current);
    linger.current = window.setTimeout(() => setActive(null), OVERLAY_LINGER_MS);
  };

  const onDragStart = ({ active: dragged }: DragStartEvent) => {
    window.clearTimeout(linger.current);
    const data = dragged.data.current as CardDragData | ColumnDragData | undefined;
    if (data?.type === "card") {
      drag.current = { cardId: data.id, snapshot: new Map(memory.allLists()) };
      setActive({ kind: "card", entry: data.entry, color: data.pipelineColor });
      dragOver.set({ cardDragging: true });
    } else if (data?.type === "column") setActive({ kind: "column", collapsed: data.collapsed });
    dragState.setDragging(true);
  };

  const onDragOver = ({ over }: DragOverEvent) => {
    if (drag.current) previewOver(memory, view, drag.current, over ? String(over.id) : null);
  };

  const onDragEnd = ({ active: dragged, over }: DragEndEvent) => {
    const card = drag.current;
    if (card) void dropCard(deps.current, { ...card, overId: over ? String(over.id) : null });
    else columnDrop.current(String(dragged.id), over ? String(over.id) : null);
    finish();
  };

  const onDragCancel = () => {
    if (drag.current) restoreSnapshot(deps.current, drag.current.snapshot);
    finish();
  };

  return (
    <DndContext
      sensors={sensors}
      collisionDetection={collisions.detect}
      autoScroll={AUTO_SCROLL}
      modifiers={active?.kind === "column" ? [horizontalAxis] : undefined}
      onDragStart={onDragStart}
      onDragOver={onDragOver}
      onDragEnd={onDragEnd}
      onDragCancel={onDragCancel}
    >
      <RememberedMoveContext.Provider value={sendRemembered}>{children}</RememberedMoveContext.Provider>
      <DragOverlay dropAnimation={DROP_ANIMATION}>
        {active?.kind === "card" && (
          <div className="w-68 rotate-1 cursor-grabbing shadow-xl">
            <KanbanCardFace entry={active.entry} columnColor={active.color} />
          </div>
        )}
        {active?.kind === "column" && <div data-slot="column-overlay" className="h-24 rounded-2xl bg-muted-foreground/30" style={{ width: active.collapsed ? 35 : 300 }} />}
      </DragOverlay>
    </DndContext>
  );
}
