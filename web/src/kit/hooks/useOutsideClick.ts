// Closing floating things when the user presses elsewhere.

import { useEffect, type RefObject } from "react";
import { useAsRef } from "./useAsRef";

/** Menus and popovers render in portals; a press inside one of them is not outside. */
const FLOATING_LAYERS = "[data-radix-popper-content-wrapper], [role='menu'], [role='dialog'], [role='listbox'], [data-slot='popover-content']";

function isInside(target: EventTarget | null, element: HTMLElement | null, ignore?: string): boolean {
  if (!(target instanceof Element)) return false;
  if (element?.contains(target)) return true;
  return ignore ? target.closest(ignore) !== null : false;
}

/** Calls back on a mouse press outside the element, ignoring presses inside floating menus and popovers. */
export function useOutsideClick(ref: RefObject<HTMLElement | null>, onOutside: (event: MouseEvent) => void): void {
  const callback = useAsRef(onOutside);
  useEffect(() => {
    const listener = (event: MouseEvent) => {
      if (!isInside(event.target, ref.current, FLOATING_LAYERS)) callback.current(event);
    };
    document.addEventListener("mousedown", listener);
    return () => document.removeEventListener("mousedown", listener);
  }, [ref, callback]);
}

/**
 * While open, closes on a pointer press outside the element. Listening starts on the next turn
 * (so the press that opened it does not close it) and in the capture phase.
 */
export function useCloseOnOutsidePointer(
  ref: RefObject<HTMLElement | null>,
  open: boolean,
  onClose: () => void,
  ignoreSelector?: string,
): void {
  const close = useAsRef(onClose);
  useEffect(() => {
    if (!open) return;
    const listener = (event: PointerEvent) => {
      if (!isInside(event.target, ref.current, ignoreSelector)) close.current();
    };
    const timer = window.setTimeout(() => document.addEventListener("pointerdown", listener, true), 0);
    return () => {
      window.clearTimeout(timer);
      document.removeEventListener("pointerdown", listener, true);
    };
  }, [ref, open, ignoreSelector, close]);
}
