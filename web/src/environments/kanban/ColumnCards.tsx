// A column's card list. Up to 12 cards are all drawn, each with an entry animation; above
// that only the visible cards are (estimated 118 px, 6 more above and below, real heights
// measured and shared through the board's height map).

import { useVirtualizer } from "@tanstack/react-virtual";
import type { RefObject } from "react";
import { entryCardId, type BoardEntry } from "./boardEntries";
import { KanbanCardFace } from "./cardFace/KanbanCardFace";

export const VIRTUAL_ABOVE = 12;
const ESTIMATED_HEIGHT = 118;
const OVERSCAN = 6;
const GAP_PX = 8;

interface ColumnCardsProps {
  cards: readonly BoardEntry[];
  columnColor: string | null | undefined;
  heights: Map<string, number>;
  scrollRef: RefObject<HTMLDivElement | null>;
}

const keyOf = (entry: BoardEntry, index: number) => entryCardId(entry) ?? `at-${index}`;

export function ColumnCards(props: ColumnCardsProps) {
  return props.cards.length > VIRTUAL_ABOVE ? <VirtualCards {...props} /> : <AllCards {...props} />;
}

function AllCards({ cards, columnColor }: ColumnCardsProps) {
  return (
    <div data-slot="column-cards" className="flex flex-col gap-2">
      {cards.map((entry, index) => (
        <div key={keyOf(entry, index)} className="animate-in fade-in slide-in-from-bottom-1 duration-200">
          <KanbanCardFace entry={entry} columnColor={columnColor} />
        </div>
      ))}
    </div>
  );
}

function VirtualCards({ cards, columnColor, heights, scrollRef }: ColumnCardsProps) {
  // The virtualizer's functions change as it measures; the component is drawn afresh each time.
  // eslint-disable-next-line react-hooks/incompatible-library
  const virtualizer = useVirtualizer({
    count: cards.length,
    getScrollElement: () => scrollRef.current,
    estimateSize: (index) => heights.get(keyOf(cards[index], index)) ?? ESTIMATED_HEIGHT,
    overscan: OVERSCAN,
    gap: GAP_PX,
    getItemKey: (index) => keyOf(cards[index], index),
  });
  const measure = (element: HTMLDivElement | null) => {
    if (!element) return;
    virtualizer.measureElement(element);
    const index = Number(element.dataset.index);
    const entry = cards[index];
    if (entry) heights.set(keyOf(entry, index), element.getBoundingClientRect().height);
  };
  return (
    <div data-slot="column-cards" data-virtual="true" className="relative w-full" style={{ height: virtualizer.getTotalSize() }}>
      {virtualizer.getVirtualItems().map((item) => (
        <div key={item.key} data-index={item.index} ref={measure} className="absolute top-0 left-0 w-full" style={{ transform: `translateY(${item.start}px)` }}>
          <KanbanCardFace entry={cards[item.index]} columnColor={columnColor} />
        </div>
      ))}
    </div>
  );
}
