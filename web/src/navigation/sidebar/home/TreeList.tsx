// The environment tree as a windowed list: only the rows near the sidebar's visible part are
// mounted, the rest stand in as the list's padding (rows have fixed heights). Dragging rows to
// reorder and move them.

import {
  closestCenter,
  DndContext,
  DragOverlay,
  PointerSensor,
  pointerWithin,
  useSensor,
  useSensors,
  type CollisionDetection,
  type DragEndEvent,
  type DragMoveEvent,
  type DragOverEvent,
  type DragStartEvent,
} from "@dnd-kit/core";
import { observeElementRect, useVirtualizer } from "@tanstack/react-virtual";
import { useCallback, useLayoutEffect, useMemo, useRef, useState } from "react";
import { useTranslation } from "../../../kit/hooks/useTranslation";
import { SidebarMenu } from "../../../kit/ui/sidebar";
import { verticalAxis, type PointerOverRow } from "../../../kit/sortable/dragAxis";
import { environmentsBelow, findFolderNode, type EnvironmentTree } from "./environmentTree";
import { ADD_ROW_PX, AddEnvironmentRow, EnvironmentRow, FolderRow, PendingRow, ROW_PX, TopDropZone } from "./TreeRows";
import type { PendingTemplate } from "./useTemplateProgress";
import { visibleRows, type TreeRow } from "./visibleRows";

const DRAG_DISTANCE_PX = 8;
const OVERSCAN_ROWS = 6;

/** The item under the pointer, else the nearest one; never the dragged item itself. */
const underPointerOrNearest: CollisionDetection = (args) => {
  const others = { ...args, droppableContainers: args.droppableContainers.filter((container) => container.id !== args.active.id) };
  const hits = pointerWithin(others);
  return hits.length > 0 ? hits : closestCenter(others);
};

/** The name of a dragged row, shown under the pointer. */
function itemName(tree: EnvironmentTree, item: string): string {
  const folder = findFolderNode(tree, item);
  if (folder) return folder.folder.name;
  return [...tree.environments, ...tree.folders.flatMap(environmentsBelow)].find((environment) => `ambiente_${environment.id}` === item)?.name ?? "";
}

/** The nearest ancestor that scrolls: the sidebar's content. */
function scrollParentOf(element: HTMLElement): HTMLElement {
  for (let node = element.parentElement; node; node = node.parentElement) {
    if (/auto|scroll/.test(getComputedStyle(node).overflowY)) return node;
  }
  return document.documentElement;
}

/** A scroll area without a height yet (not laid out) counts as the window's height, so the first rows show. */
const observeRectOrWindow: typeof observeElementRect = (instance, callback) =>
  observeElementRect(instance, (rect) => callback(rect.height > 0 ? rect : { ...rect, height: window.innerHeight }));

interface TreeListProps {
  tree: EnvironmentTree;
  openFolders: Record<string, boolean>;
  pathname: string;
  collapsed: boolean;
  memberHidden: boolean;
  pending: readonly PendingTemplate[];
  onDrop: (dragged: string, over: string | null, pointer: PointerOverRow | null) => void;
}

export function TreeList({ tree, openFolders, pathname, collapsed, memberHidden, pending, onDrop }: TreeListProps) {
  const { t } = useTranslation();
  const [dragging, setDragging] = useState<string | null>(null);
  const [nestTarget, setNestTarget] = useState<string | null>(null);
  const pointerY = useRef<{ start: number; now: number } | null>(null);
  const sensors = useSensors(useSensor(PointerSensor, { activationConstraint: { distance: DRAG_DISTANCE_PX } }));
  const folderDragged = dragging?.startsWith("folder_") ?? false;
  const rows = useMemo(
    () => visibleRows(tree, { openFolders, pathname, folderDragged, collapsed, memberHidden, pending }),
    [tree, openFolders, pathname, folderDragged, collapsed, memberHidden, pending],
  );

  const list = useRef<HTMLUListElement>(null);
  const scrollElement = useRef<HTMLElement | null>(null);
  const [scrollMargin, setScrollMargin] = useState(0);
  // the virtualizer's methods read its live state; the compiler leaves this component alone
  // eslint-disable-next-line react-hooks/incompatible-library
  const virtualizer = useVirtualizer({
    count: rows.length,
    getScrollElement: () => (scrollElement.current ??= list.current && scrollParentOf(list.current)),
    estimateSize: (index) => (rows[index]?.kind === "add-environment" ? ADD_ROW_PX : ROW_PX),
    getItemKey: (index) => rows[index]?.key ?? index,
    overscan: OVERSCAN_ROWS,
    scrollMargin,
    initialRect: { width: 0, height: window.innerHeight },
    observeElementRect: observeRectOrWindow,
  });

  // where the list starts in the scroll area, below the favourites (which follow the folder answer)
  useLayoutEffect(() => {
    const parent = scrollElement.current;
    if (!list.current || !parent) return;
    const margin = list.current.getBoundingClientRect().top - parent.getBoundingClientRect().top + parent.scrollTop;
    setScrollMargin((previous) => (Math.abs(previous - margin) < 1 ? previous : margin));
  }, [tree, collapsed]);

  const onDragStart = useCallback(({ active, activatorEvent }: DragStartEvent) => {
    const start = activatorEvent instanceof PointerEvent || activatorEvent instanceof MouseEvent ? activatorEvent.clientY : 0;
    pointerY.current = { start, now: start };
    setDragging(String(active.id));
  }, []);
  const onDragMove = useCallback(({ delta }: DragMoveEvent) => {
    if (pointerY.current) pointerY.current.now = pointerY.current.start + delta.y;
  }, []);
  const onDragOver = useCallback(({ active, over }: DragOverEvent) => {
    const overId = over ? String(over.id) : null;
    setNestTarget(String(active.id).startsWith("ambiente_") && overId?.startsWith("folder_") ? overId : null);
  }, []);
  const onDragEnd = ({ active, over }: DragEndEvent) => {
    const pointer: PointerOverRow | null = over && pointerY.current ? { y: pointerY.current.now, top: over.rect.top, height: over.rect.height } : null;
    setDragging(null);
    setNestTarget(null);
    pointerY.current = null;
    onDrop(String(active.id), over ? String(over.id) : null, pointer);
  };
  const onDragCancel = useCallback(() => {
    setDragging(null);
    setNestTarget(null);
  }, []);

  const items = virtualizer.getVirtualItems();
  const first = items[0];
  const last = items[items.length - 1];
  const padding = {
    paddingTop: first ? first.start - scrollMargin : 0,
    paddingBottom: last ? virtualizer.getTotalSize() - (last.end - scrollMargin) : 0,
  };

  const rowOf = (row: TreeRow) => {
    switch (row.kind) {
      case "folder":
        return (
          <FolderRow
            key={row.key}
            item={row.key}
            folder={row.folder}
            level={row.level}
            open={row.open}
            frozen={row.frozen}
            highlighted={nestTarget === row.key}
            collapsed={collapsed}
            memberHidden={memberHidden}
          />
        );
      case "environment":
        return <EnvironmentRow key={row.key} environment={row.environment} top={row.top} level={row.level} active={row.active} />;
      case "add-environment":
        return <AddEnvironmentRow key={row.key} folderId={row.folderId} level={row.level} />;
      case "pending":
        return <PendingRow key={row.key} pending={row.pending} />;
      case "top-drop-zone":
        return <TopDropZone key={row.key} />;
    }
  };

  return (
    <DndContext
      sensors={sensors}
      modifiers={[verticalAxis]}
      collisionDetection={underPointerOrNearest}
      onDragStart={onDragStart}
      onDragMove={onDragMove}
      onDragOver={onDragOver}
      onDragEnd={onDragEnd}
      onDragCancel={onDragCancel}
    >
      <SidebarMenu ref={list} aria-label={t("environment_text", "Ambientes")} className="gap-0" style={padding} data-dragging={dragging ?? undefined}>
        {items.map((item) => {
          const row = rows[item.index];
          return row ? rowOf(row) : null;
        })}
      </SidebarMenu>
      <DragOverlay>{dragging ? <div className="rounded-md bg-sidebar px-2 py-1.5 text-sm shadow-md">{itemName(tree, dragging)}</div> : null}</DragOverlay>
    </DndContext>
  );
}
