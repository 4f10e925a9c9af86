// A drag-to-reorder list: vertical, horizontal or mixed (a grid). Works with the pointer
// and the keyboard.

import {
  DndContext,
  DragOverlay,
  KeyboardSensor,
  PointerSensor,
  closestCenter,
  useSensor,
  useSensors,
  type DragEndEvent,
  type DragStartEvent,
  type UniqueIdentifier,
} from "@dnd-kit/core";
import {
  SortableContext,
  arrayMove,
  horizontalListSortingStrategy,
  rectSortingStrategy,
  sortableKeyboardCoordinates,
  useSortable,
  verticalListSortingStrategy,
} from "@dnd-kit/sortable";
import { CSS } from "@dnd-kit/utilities";
import { Slot } from "@radix-ui/react-slot";
import { createContext, useContext, useState, type ComponentProps, type ReactNode } from "react";
import { cn } from "../cn";

type Orientation = "vertical" | "horizontal" | "mixed";

const STRATEGIES = { vertical: verticalListSortingStrategy, horizontal: horizontalListSortingStrategy, mixed: rectSortingStrategy };

const ActiveContext = createContext<UniqueIdentifier | null>(null);
const OrientationContext = createContext<Orientation>("vertical");

interface SortableProps<T> {
  value: T[];
  onValueChange: (value: T[]) => void;
  /** Required when the items are objects: the item's unique id. */
  getItemValue?: (item: T) => UniqueIdentifier;
  orientation?: Orientation;
  children: ReactNode;
}

function identify<T>(item: T, getItemValue?: (item: T) => UniqueIdentifier): UniqueIdentifier {
  if (getItemValue) return getItemValue(item);
  if (typeof item === "object" && item !== null) throw new Error("getItemValue is required when using array of objects");
  return item as UniqueIdentifier;
}

export function Sortable<T>({ value, onValueChange, getItemValue, orientation = "vertical", children }: SortableProps<T>) {
  const ids = value.map((item) => identify(item, getItemValue));
  const [active, setActive] = useState<UniqueIdentifier | null>(null);
  const sensors = useSensors(
    useSensor(PointerSensor, { activationConstraint: { distance: 4 } }),
    useSensor(KeyboardSensor, { coordinateGetter: sortableKeyboardCoordinates }),
  );

  const onDragEnd = ({ active: dragged, over }: DragEndEvent) => {
    setActive(null);
    if (!over || dragged.id === over.id) return;
    onValueChange(arrayMove(value, ids.indexOf(dragged.id), ids.indexOf(over.id)));
  };

  return (
    <DndContext
      sensors={sensors}
      collisionDetection={closestCenter}
      onDragStart={({ active: dragged }: DragStartEvent) => setActive(dragged.id)}
      onDragEnd={onDragEnd}
      onDragCancel={() => setActive(null)}
    >
      <SortableContext items={ids} strategy={STRATEGIES[orientation]}>
        <OrientationContext.Provider value={orientation}>
          <ActiveContext.Provider value={active}>{children}</ActiveContext.Provider>
        </OrientationContext.Provider>
      </SortableContext>
    </DndContext>
  );
}

export function SortableContent({ className, asChild, ...props }: ComponentProps<"div"> & { asChild?: boolean }) {
  const orientation = useContext(OrientationContext);
  const Component = asChild ? Slot : "div";
  return (
    <Component
      data-slot="sortable-content"
      data-orientation={orientation}
      className={cn(orientation === "vertical" && "flex flex-col", orientation === "horizontal" && "flex flex-row", className)}
      {...props}
    />
  );
}

type Sortable = ReturnType<typeof useSortable>;
interface ItemHandle {
  attributes: Sortable["attributes"];
  listeners: Sortable["listeners"];
  attachHandle: Sortable["setActivatorNodeRef"];
}
const ItemContext = createContext<ItemHandle | null>(null);

export function SortableItem({
  value,
  asChild,
  asHandle = false,
  disabled,
  className,
  style,
  ...props
}: ComponentProps<"div"> & { value: UniqueIdentifier; asChild?: boolean; asHandle?: boolean; disabled?: boolean }) {
  const { attributes, listeners, setNodeRef, setActivatorNodeRef, isDragging, transform, transition } = useSortable({ id: value, disabled });
  const Component = asChild ? Slot : "div";
  return (
    <ItemContext.Provider value={{ attributes, listeners, attachHandle: setActivatorNodeRef }}>
      <Component
        ref={setNodeRef}
        data-slot="sortable-item"
        data-dragging={isDragging || undefined}
        style={{ transform: CSS.Translate.toString(transform), transition, ...style }}
        className={cn("data-dragging:opacity-50", asHandle && "cursor-grab touch-none", className)}
        {...(asHandle ? { ...attributes, ...listeners } : {})}
        {...props}
      />
    </ItemContext.Provider>
  );
}

export function SortableItemHandle({ className, asChild, ...props }: ComponentProps<"button"> & { asChild?: boolean }) {
  const item = useContext(ItemContext);
  if (!item) throw new Error("SortableItemHandle must be used within a SortableItem.");
  const { attributes, listeners, attachHandle } = item;
  const Component = asChild ? Slot : "button";
  return (
    <Component
      ref={attachHandle}
      type="button"
      data-slot="sortable-item-handle"
      className={cn("cursor-grab touch-none select-none", className)}
      {...attributes}
      {...listeners}
      {...props}
    />
  );
}

/** What follows the pointer while an item is dragged. */
export function SortableOverlay({ children }: { children: (activeValue: UniqueIdentifier) => ReactNode }) {
  const active = useContext(ActiveContext);
  return <DragOverlay>{active !== null ? children(active) : null}</DragOverlay>;
}
