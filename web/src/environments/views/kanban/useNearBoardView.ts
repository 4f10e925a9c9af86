// Whether a column is within a column's width of the board's visible width: only such
// columns draw their cards. A column inside the visible width is read from the layout when
// its element attaches (so it draws its cards before the first paint); from then on, and
// for the columns just beyond that width, an observer on the board's row tells. Without
// observers every column counts as near.

import { useCallback, useState } from "react";

const MARGIN_PX = 320;

function isVisible(element: HTMLElement, row: HTMLElement): boolean {
  const seen = row.getBoundingClientRect();
  const box = element.getBoundingClientRect();
  return box.right >= seen.left && box.left <= seen.right;
}

/** A ref for the column's element (its cleanup stops the observer), and whether it is near the view. */
export function useNearBoardView(): { ref: (element: HTMLElement | null) => (() => void) | undefined; near: boolean } {
  const observable = typeof IntersectionObserver !== "undefined";
  const [near, setNear] = useState(!observable);
  const ref = useCallback(
    (element: HTMLElement | null) => {
      const row = element?.parentElement;
      if (!observable || !element || !row) return undefined;
      if (isVisible(element, row)) setNear(true);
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
