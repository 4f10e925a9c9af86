// Whether a scrolling list has more items above or below what it shows, measured on
// scroll and whenever the list or its content changes size.

import { useCallback, useEffect, useState, type RefObject } from "react";

export interface ScrollShadows {
  above: boolean;
  below: boolean;
  measure: () => void;
}

export function useScrollShadows(list: RefObject<HTMLElement | null>, content: RefObject<HTMLElement | null>): ScrollShadows {
  const [shadows, setShadows] = useState({ above: false, below: false });

  const measure = useCallback(() => {
    const element = list.current;
    if (!element) return;
    const above = element.scrollTop > 0;
    const below = element.scrollTop + element.clientHeight < element.scrollHeight - 1;
    setShadows((current) => (current.above === above && current.below === below ? current : { above, below }));
  }, [list]);

  useEffect(() => {
    // An observer reports each element's size once at the start, which measures the list first.
    if (typeof ResizeObserver === "undefined") return;
    const observer = new ResizeObserver(measure);
    for (const element of [list.current, content.current]) if (element) observer.observe(element);
    return () => observer.disconnect();
  }, [list, content, measure]);

  return { ...shadows, measure };
}
