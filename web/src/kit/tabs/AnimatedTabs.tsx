// A tab row with a sliding indicator. The indicator's last position is remembered per tab
// set for the life of the page, so a remounted row starts where it was; it springs only when
// the active tab changes and is re-measured on resizes and for 30 frames after a change.

import { DndContext, PointerSensor, closestCenter, useSensor, useSensors, type DragEndEvent } from "@dnd-kit/core";
import { SortableContext, arrayMove, horizontalListSortingStrategy, useSortable } from "@dnd-kit/sortable";
import { CSS } from "@dnd-kit/utilities";
import { motion } from "motion/react";
import { useCallback, useLayoutEffect, useRef, useState, type KeyboardEvent, type ReactNode } from "react";
import { cn } from "../cn";

export interface AnimatedTabItem {
  key: string;
  label: ReactNode;
  icon?: ReactNode;
  disabled?: boolean;
}

interface AnimatedTabsProps {
  /** The accessible name of the row; also part of the remembered indicator's identity. */
  label: string;
  items: AnimatedTabItem[];
  activeKey: string;
  onSelect: (key: string) => void;
  onHover?: (key: string | null) => void;
  /** Turns on drag reordering; receives the new order of keys. */
  onReorder?: (keys: string[]) => void;
  className?: string;
}

interface IndicatorBox {
  x: number;
  width: number;
}

const SPRING = { type: "spring", stiffness: 380, damping: 22, mass: 0.7 } as const;
const REMEASURE_FRAMES = 30;
const DRAG_DISTANCE_PX = 4;

const rememberedIndicators = new Map<string, IndicatorBox>();

function TabButton({ item, active, reorderable, onSelect, onHover, register }: {
  item: AnimatedTabItem;
  active: boolean;
  reorderable: boolean;
  onSelect: (key: string) => void;
  onHover?: (key: string | null) => void;
  register: (key: string, element: HTMLButtonElement | null) => void;
}) {
  const sortable = useSortable({ id: item.key, disabled: !reorderable || item.disabled });
  return (
    <button
      ref={(element) => {
        sortable.setNodeRef(element);
        register(item.key, element);
      }}
      {...(reorderable ? { ...sortable.attributes, ...sortable.listeners } : {})}
      type="button"
      role="tab"
      aria-selected={active}
      tabIndex={active ? 0 : -1}
      disabled={item.disabled}
      data-state={active ? "active" : "inactive"}
      style={reorderable ? { transform: CSS.Translate.toString(sortable.transform), transition: sortable.transition } : undefined}
      className={cn(
        "relative z-10 inline-flex h-8 items-center gap-1.5 rounded-full px-3 text-sm font-medium whitespace-nowrap text-muted-foreground transition-colors outline-none select-none hover:text-foreground focus-visible:ring-2 focus-visible:ring-ring disabled:pointer-events-none disabled:opacity-50 data-[state=active]:text-foreground [&_svg]:size-4",
      )}
      onClick={() => onSelect(item.key)}
      onPointerEnter={() => onHover?.(item.key)}
      onPointerLeave={() => onHover?.(null)}
    >
      {item.icon}
      {item.label}
    </button>
  );
}

export function AnimatedTabs({ label, items, activeKey, onSelect, onHover, onReorder, className }: AnimatedTabsProps) {
  const memoryKey = `${label}\u0000${items.map((item) => item.key).join("\u0000")}`;
  const elements = useRef(new Map<string, HTMLButtonElement>());
  const [indicator, setIndicator] = useState<IndicatorBox | undefined>(() => rememberedIndicators.get(memoryKey));
  const [animate, setAnimate] = useState(false);
  const lastActive = useRef(activeKey);
  const sensors = useSensors(useSensor(PointerSensor, { activationConstraint: { distance: DRAG_DISTANCE_PX } }));

  const register = useCallback((key: string, element: HTMLButtonElement | null) => {
    if (element) elements.current.set(key, element);
    else elements.current.delete(key);
  }, []);

  const measure = useCallback(() => {
    const element = elements.current.get(activeKey);
    if (!element) return;
    const box = { x: element.offsetLeft, width: element.offsetWidth };
    rememberedIndicators.set(memoryKey, box);
    setIndicator((current) => (current && current.x === box.x && current.width === box.width ? current : box));
  }, [activeKey, memoryKey]);

  useLayoutEffect(() => {
    setAnimate(lastActive.current !== activeKey);
    lastActive.current = activeKey;
    let frames = 0;
    let handle = 0;
    const step = () => {
      measure();
      if (++frames < REMEASURE_FRAMES) handle = requestAnimationFrame(step);
    };
    step();
    return () => cancelAnimationFrame(handle);
  }, [activeKey, measure]);

  useLayoutEffect(() => {
    const list = elements.current.get(activeKey)?.parentElement;
    if (!list || typeof ResizeObserver === "undefined") return;
    const observer = new ResizeObserver(() => {
      setAnimate(false);
      measure();
    });
    observer.observe(list);
    return () => observer.disconnect();
  }, [activeKey, measure]);

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    const enabled = items.filter((item) => !item.disabled);
    const index = enabled.findIndex((item) => item.key === activeKey);
    const step = event.key === "ArrowRight" ? 1 : event.key === "ArrowLeft" ? -1 : 0;
    if (!step || enabled.length === 0) return;
    event.preventDefault();
    const next = enabled[(index + step + enabled.length) % enabled.length] as AnimatedTabItem;
    onSelect(next.key);
    elements.current.get(next.key)?.focus();
  };

  const onDragEnd = ({ active, over }: DragEndEvent) => {
    if (!over || active.id === over.id || !onReorder) return;
    const keys = items.map((item) => item.key);
    onReorder(arrayMove(keys, keys.indexOf(String(active.id)), keys.indexOf(String(over.id))));
  };

  const row = (
    <div role="tablist" aria-label={label} onKeyDown={onKeyDown} className={cn("relative inline-flex items-center gap-1 rounded-full bg-muted p-1", className)}>
      {indicator && (
        <motion.div
          aria-hidden
          data-slot="tabs-indicator"
          className="absolute top-1 bottom-1 left-0 rounded-full bg-background shadow-sm dark:bg-input/60"
          initial={false}
          animate={{ x: indicator.x, width: indicator.width }}
          transition={animate ? SPRING : { duration: 0 }}
        />
      )}
      {items.map((item) => (
        <TabButton
          key={item.key}
          item={item}
          active={item.key === activeKey}
          reorderable={Boolean(onReorder)}
          onSelect={onSelect}
          onHover={onHover}
          register={register}
        />
      ))}
    </div>
  );

  if (!onReorder) return row;
  return (
    <DndContext sensors={sensors} collisionDetection={closestCenter} onDragEnd={onDragEnd}>
      <SortableContext items={items.map((item) => item.key)} strategy={horizontalListSortingStrategy}>
        {row}
      </SortableContext>
    </DndContext>
  );
}
