// A column's card list. Up to 12 cards are all drawn, each with an entry animation; above
// that only the visible cards are (estimated 118 px, 6 more above and below, real heights
// measured and shared through the board's height map).

import { measureElement, useVirtualizer } from "@tanstack/react-virtual";
import { Fragment, memo, type RefObject } from "react";
import { entryCardId, type BoardEntry } from "../../board/boardEntries";
import { KanbanCardFace } from "./cardFace/KanbanCardFace";
import { CardGap, DraggableCard } from "./dnd/DragPieces";
import type { ColumnDragOver } from "./dnd/dragOver";

export const VIRTUAL_ABOVE = 12;
const ESTIMATED_HEIGHT = 118;
const OVERSCAN = 6;
const GAP_PX = 8;

interface ColumnCardsProps {
  cards: readonly BoardEntry[];
  columnColor: string | null | undefined;
  heights: Map<string, number>;
  scrollRef: RefObject<HTMLDivElement | null>;
  columnKey: string;
  canDrag: boolean;
  /** While a card is dragged: the gaps between cards, and the drop line's gap. */
  drag: ColumnDragOver;
}

const keyOf = (entry: BoardEntry, index: number) => entryCardId(entry) ?? `at-${index}`;

/** A card of the list, drawn again only when its entry, colour or drag right change. */
const ColumnCard = memo(function ColumnCard({ entry, columnColor, canDrag }: { entry: BoardEntry; columnColor: string | null | undefined; canDrag: boolean }) {
  return (
    <DraggableCard entry={entry} columnColor={columnColor} canDrag={canDrag}>
      <KanbanCardFace entry={entry} columnColor={columnColor} />
    </DraggableCard>
  );
});

export function ColumnCards(props: ColumnCardsProps) {
  return props.cards.length > VIRTUAL_ABOVE ? <VirtualCards {...props} /> : <AllCards {...props} />;
}

function AllCards({ cards, columnColor, columnKey, canDrag, drag }: ColumnCardsProps) {
  // Gaps sit over the 8 px between cards (centred), so showing them moves nothing.
  const gap = (index: number, edge: string) => drag.cardDragging && <CardGap index={index} columnKey={columnKey} lined={drag.lineGap === index} className={`absolute inset-x-0 ${edge}`} />;
  return (
    <div data-slot="column-cards" className="flex flex-col gap-2">
      {cards.map((entry, index) => (
        <div key={keyOf(entry, index)} className="relative animate-in fade-in slide-in-from-bottom-1 duration-200">
          {gap(index, "-top-2.5")}
          <ColumnCard entry={entry} columnColor={columnColor} canDrag={canDrag} />
          {index === cards.length - 1 && gap(cards.length, "-bottom-2.5")}
        </div>
      ))}
    </div>
  );
}

function VirtualCards({ cards, columnColor, heights, scrollRef, columnKey, canDrag, drag }: ColumnCardsProps) {
  // The virtualizer's functions change as it measures; the component is drawn afresh each time.
  // eslint-disable-next-line react-hooks/incompatible-library
  const virtualizer = useVirtualizer<HTMLDivElement, HTMLDivElement>({
    count: cards.length,
    getScrollElement: () => scrollRef.current,
    estimateSize: (index) => heights.get(keyOf(cards[index], index)) ?? ESTIMATED_HEIGHT,
    overscan: OVERSCAN,
    gap: GAP_PX,
    getItemKey: (index) => keyOf(cards[index], index),
    // Every height the list measures goes to the board's height map too.
    measureElement: (element, resize, instance) => {
      const height = measureElement(element, resize, instance);
      const index = Number(element.dataset.index);
      if (cards[index]) heights.set(keyOf(cards[index], index), height);
      return height;
    },
  });
  return (
    <div data-slot="column-cards" data-virtual="true" className="relative w-full" style={{ height: virtualizer.getTotalSize() }}>
      {virtualizer.getVirtualItems().map((item) => (
        <Fragment key={item.key}>
          {drag.cardDragging && <VirtualGap index={item.index} top={item.start - GAP_PX / 2} columnKey={columnKey} lined={drag.lineGap === item.index} />}
          <div data-index={item.index} ref={virtualizer.measureElement} className="absolute top-0 left-0 w-full" style={{ transform: `translateY(${item.start}px)` }}>
            <ColumnCard entry={cards[item.index]} columnColor={columnColor} canDrag={canDrag} />
          </div>
          {drag.cardDragging && item.index === cards.length - 1 && <VirtualGap index={cards.length} top={item.end + GAP_PX / 2} columnKey={columnKey} lined={drag.lineGap === cards.length} />}
        </Fragment>
      ))}
    </div>
  );
}

/**
 * A gap of the virtual list, centred on the space above its card. Placed by `top`: drop
 * targets are measured without their own transform, so a translated gap would sit at the top.
 */
function VirtualGap({ index, top, columnKey, lined }: { index: number; top: number; columnKey: string; lined: boolean }) {
  return <CardGap index={index} columnKey={columnKey} lined={lined} className="absolute inset-x-0" style={{ top: top - 6 }} />;
}
