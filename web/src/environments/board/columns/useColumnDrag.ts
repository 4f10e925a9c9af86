// A column as a drag source by its header, with the pointer (and a target for other
// columns): off for users without complete access, while its name is edited and while a
// card is dragged.

import { useSortable } from "@dnd-kit/sortable";
import { CSS } from "@dnd-kit/utilities";
import type { CSSProperties } from "react";

export function useColumnDrag(columnKey: string, collapsed: boolean, disabled: boolean) {
  const sortable = useSortable({ id: columnKey, data: { type: "column", collapsed }, disabled: { draggable: disabled, droppable: false } });
  const style: CSSProperties = { transform: CSS.Translate.toString(sortable.transform), transition: sortable.transition };
  return { setNode: sortable.setNodeRef, style, handle: sortable.listeners ?? {}, dragging: sortable.isDragging };
}
