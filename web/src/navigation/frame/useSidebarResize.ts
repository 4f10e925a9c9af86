// Resizing the sidebar by its edge: a drag starts after 4 px, the width follows the
// pointer, below the minimum the sidebar collapses and above it expands again, and the
// width reached is stored on release. A press that never dragged (and any press while
// collapsed) toggles the sidebar instead.

import { useCallback, useRef, type PointerEvent } from "react";
import { useSidebar } from "../../kit/ui/sidebar";
import { MAX_SIDEBAR_WIDTH, MIN_SIDEBAR_WIDTH, writeSidebarWidth } from "./sidebarWidth";

const DRAG_THRESHOLD_PX = 4;

interface Press {
  startX: number;
  startWidth: number;
  startedCollapsed: boolean;
  dragging: boolean;
  collapsed: boolean;
  width: number;
}

export function useSidebarResize(width: number, setWidth: (width: number) => void) {
  const { open, setOpen, toggleSidebar } = useSidebar();
  const press = useRef<Press | null>(null);

  const onPointerDown = useCallback(
    (event: PointerEvent<HTMLElement>) => {
      if (event.button !== 0) return;
      event.preventDefault();
      event.currentTarget.setPointerCapture?.(event.pointerId);
      press.current = { startX: event.clientX, startWidth: width, startedCollapsed: !open, dragging: false, collapsed: !open, width };
    },
    [open, width],
  );

  const onPointerMove = useCallback(
    (event: PointerEvent<HTMLElement>) => {
      const current = press.current;
      if (!current || current.startedCollapsed) return;
      const moved = event.clientX - current.startX;
      if (!current.dragging && Math.abs(moved) <= DRAG_THRESHOLD_PX) return;
      current.dragging = true;
      const wanted = current.startWidth + moved;
      if (wanted < MIN_SIDEBAR_WIDTH) {
        if (!current.collapsed) setOpen(false);
        current.collapsed = true;
        return;
      }
      if (current.collapsed) setOpen(true);
      current.collapsed = false;
      current.width = Math.min(wanted, MAX_SIDEBAR_WIDTH);
      setWidth(current.width);
    },
    [setOpen, setWidth],
  );

  const onPointerUp = useCallback(() => {
    const current = press.current;
    press.current = null;
    if (!current) return;
    if (current.startedCollapsed || !current.dragging) toggleSidebar();
    else if (!current.collapsed) writeSidebarWidth(current.width);
  }, [toggleSidebar]);

  const onPointerCancel = useCallback(() => {
    press.current = null;
  }, []);

  return { onPointerDown, onPointerMove, onPointerUp, onPointerCancel };
}
