// Whether a column is within a column's width of the board's visible width: only such
// columns draw their cards. Read from the layout when the column's element attaches (so
// before the first paint), then followed by an observer on the board's row. Without
// observers every column counts as near.

import { useCallback, useState } from "react";

const MARGIN_PX = 320;

function isNear(element: HTMLElement, row: HTMLElement): boolean {
  const seen = row.getBoundingClientRect();
  const box = element.getBoundingClientRect();
  return box.right >= seen.left - MARGIN_PX && box.left <= seen.right + MARGIN_PX;
}

/** A ref for the column's element (its cleanup stops the observer), and whether it is near the view. */
export function useNearBoardView(): { ref: (element: HTMLElement | null) => (() => void) | undefined; near: boolean } {
  const observable = typeof IntersectionObserver !== "undefined";
  const [near, setNear] = useState(!observable);
  const ref = useCallback(
    (element: HTMLElement | null) => {
      const row = element?.parentElement;
      if (!observable || !element || !row) return undefined;
      setNear(isNear(element, row));
      const observer = new IntersectionObserver((entries) => setNear(entries[entries.length - 1].isIntersecting), {
        root: row,
        rootMargin: `0px ${MARGIN_PX}px`,
      });
      observer.observe(element);
      return () => observer.disconnect();
    },
    [observable],
  );
  return { ref, near };
}
