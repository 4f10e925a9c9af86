// Controls in a long list (board cards) may draw a plain look-alike of themselves until the
// user first points at or focuses their region; their menus, popovers and tooltips mount
// then. Outside such a region every control is live.

import { createContext, useContext, useLayoutEffect, useMemo, useRef, useState, type FocusEvent } from "react";
import { flushSync } from "react-dom";

export const LiveControlsContext = createContext(true);

/** Whether the controls here are live (true outside any region that waits for intent). */
export const useLiveControls = (): boolean => useContext(LiveControlsContext);

export interface IntentHandlers {
  onPointerEnter?: () => void;
  onFocus?: (event: FocusEvent<HTMLElement>) => void;
}

const FOCUSABLE = "a[href], button, input, select, textarea, [tabindex]";

const focusablesIn = (region: HTMLElement) => Array.from(region.querySelectorAll<HTMLElement>(FOCUSABLE));

/**
 * A region's state: live once pointed at or focused. The switch is drawn at once (a press
 * that follows the pointer's arrival reaches the live control), and focus moves on to the
 * live control that replaces the focused look-alike (the one at the same place in the
 * region's focus order: a look-alike has its control's markup).
 */
export function useIntentToGoLive(): { live: boolean; handlers: IntentHandlers } {
  const [live, setLive] = useState(false);
  const refocus = useRef<{ region: HTMLElement; index: number } | null>(null);

  useLayoutEffect(() => {
    const wanted = refocus.current;
    refocus.current = null;
    if (!live || !wanted || wanted.region.contains(document.activeElement)) return;
    focusablesIn(wanted.region)[wanted.index]?.focus();
  }, [live]);

  const handlers = useMemo<IntentHandlers>(
    () =>
      live
        ? {}
        : {
            onPointerEnter: () => flushSync(() => setLive(true)),
            onFocus: (event) => {
              const index = event.target instanceof HTMLElement ? focusablesIn(event.currentTarget).indexOf(event.target) : -1;
              if (index >= 0) refocus.current = { region: event.currentTarget, index };
              setLive(true);
            },
          },
    [live],
  );
  return { live, handlers };
}
