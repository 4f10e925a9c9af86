// Drags held on one axis: the dragged item follows the pointer along the axis and stays
// in place across it; and where the pointer is on the row it is over, along that axis.

import type { Modifier } from "@dnd-kit/core";

export type DragAxis = "x" | "y";

const ACROSS = { x: "y", y: "x" } as const;

/** A drag modifier that keeps the transform's component across `axis` at 0. */
export const alongAxis =
  (axis: DragAxis): Modifier =>
  ({ transform }) => ({ ...transform, [ACROSS[axis]]: 0 });

export const horizontalAxis = alongAxis("x");
export const verticalAxis = alongAxis("y");

/** The pointer's position and the box of the row it is over, on the drag's axis. */
export interface PointerOverRow {
  y: number;
  top: number;
  height: number;
}

export type PointerBand = "upper" | "middle" | "lower";

/** Where the pointer crosses a row: its middle half (25 % to 75 %), else the upper or lower quarter. */
export function pointerBand(pointerY: number, rowTop: number, rowHeight: number): PointerBand {
  const ratio = rowHeight > 0 ? (pointerY - rowTop) / rowHeight : 0.5;
  if (ratio >= 0.25 && ratio <= 0.75) return "middle";
  return ratio < 0.25 ? "upper" : "lower";
}

/** Whether the pointer is in the upper half of a row. */
export const inUpperHalf = (pointerY: number, rowTop: number, rowHeight: number): boolean => pointerY < rowTop + rowHeight / 2;
