// The drag source and drop targets a column draws: a card (draggable, and a target itself),
// the gaps between cards, the zone from the last card to the column's end, the empty
// column's zone, and the other-sort hint over a column.

import { useDraggable, useDroppable } from "@dnd-kit/core";
import type { ReactNode } from "react";
import { useTranslation } from "../../../../kit/hooks/useTranslation";
import { cn } from "../../../../kit/cn";
import { entryCardId, type BoardEntry } from "../../../board/boardEntries";
import { pivotIdOf } from "./dropCard";
import { cardDragId, gapDropId, zoneDropId } from "./dropTargets";

export interface CardDragData {
  type: "card";
  id: string;
  pivotId: unknown;
  fromPipelineId: unknown;
  pipelineColor: string | null | undefined;
  entry: BoardEntry;
}

export function DraggableCard({ entry, columnColor, canDrag, children }: { entry: BoardEntry; columnColor: string | null | undefined; canDrag: boolean; children: ReactNode }) {
  const cardId = entryCardId(entry) ?? "";
  const id = cardDragId(cardId);
  const data: CardDragData = { type: "card", id: cardId, pivotId: pivotIdOf(entry), fromPipelineId: entry.pipeline_id, pipelineColor: columnColor, entry };
  const drag = useDraggable({ id, data, disabled: !canDrag });
  const drop = useDroppable({ id, data: { type: "card" } });
  return (
    <div
      ref={(element) => {
        drag.setNodeRef(element);
        drop.setNodeRef(element);
      }}
      data-drag-card={cardId}
      className={cn("touch-none", drag.isDragging && "opacity-40")}
      {...drag.attributes}
      {...drag.listeners}
    >
      {children}
    </div>
  );
}

/** The 12 px target between cards (placed by the list); `lined` draws the drop line in it. */
export function CardGap({ index, columnKey, lined, className, style }: { index: number; columnKey: string; lined: boolean; className?: string; style?: React.CSSProperties }) {
  const { setNodeRef } = useDroppable({ id: gapDropId(index, columnKey) });
  return (
    <div ref={setNodeRef} data-slot="card-gap" data-gap={index} data-drop-line={lined ? "true" : undefined} style={style} className={cn("z-10 h-3", className)}>
      {lined && <div aria-hidden className="absolute inset-x-1 top-1/2 h-0.5 -translate-y-1/2 rounded-full bg-primary" />}
    </div>
  );
}

/**
 * The rest of the column under its cards, down to its end (what follows the cards is drawn
 * inside): while `active`, 96 px more of it, and a drop anywhere on it goes to the end.
 */
export function BottomZone({ columnKey, active, children }: { columnKey: string; active: boolean; children: ReactNode }) {
  const { setNodeRef } = useDroppable({ id: zoneDropId("bottom", columnKey), disabled: !active });
  return (
    <div ref={setNodeRef} data-slot="drop-bottom" className="pb-3">
      {active && <div className="h-24" />}
      {children}
    </div>
  );
}

export function EmptyZone({ columnKey, targeted }: { columnKey: string; targeted: boolean }) {
  const { t } = useTranslation();
  const { setNodeRef } = useDroppable({ id: zoneDropId("empty", columnKey) });
  return (
    <div ref={setNodeRef} data-slot="drop-empty" className={cn("flex min-h-24 items-center justify-center rounded-xl text-sm text-muted-foreground", targeted && "border-2 border-dashed border-primary/60")}>
      {targeted && t("drop_here_text", "Soltar aqui")}
    </div>
  );
}

export function useCollapsedDropZone(columnKey: string) {
  return useDroppable({ id: zoneDropId("collapsed", columnKey) });
}

export function OtherSortHint({ sortLabel }: { sortLabel: string }) {
  const { t } = useTranslation();
  return (
    <div data-slot="sort-hint" className="pointer-events-none absolute inset-0 z-10 flex flex-col items-center justify-center gap-1 rounded-2xl border-2 border-dashed border-primary/60 bg-background/80 p-4 text-center">
      <p className="text-sm font-semibold">{t("drag_here_to_move_to_column", "Arraste aqui para mover para esta coluna")}</p>
      <p className="text-xs text-muted-foreground">{t("board_is_sorted_by", "Este quadro está ordenado por {{sort}}", { sort: sortLabel })}</p>
    </div>
  );
}
