// Keeps a scrolling list's offset under a key: the remembered offset is applied while the
// list fills (until the user touches it), and the user's own scrolling is saved.

import { useLayoutEffect, type RefObject } from "react";
import { getScroll, setScroll } from "../core/lastPosition";

const INTERACTIONS = ["wheel", "touchstart", "pointerdown", "keydown"] as const;
const RESTORE_FRAMES = 4;
const RESTORE_WINDOW_MS = 4_000;
const SAVE_DELAY_MS = 250;

function remember(key: string, element: HTMLElement): () => void {
  let interacted = false;
  let latest = element.scrollTop;
  let frame = 0;
  let saveTimer: ReturnType<typeof setTimeout> | undefined;
  const remembered = getScroll(key) ?? 0;
  const target = remembered > 0 ? remembered : 0;

  const apply = () => {
    if (interacted || element.scrollTop === target) return;
    element.scrollTop = target;
  };
  const applyInFrames = (left: number) => {
    if (left === 0) return;
    frame = requestAnimationFrame(() => {
      apply();
      applyInFrames(left - 1);
    });
  };
  const onInteraction = () => {
    interacted = true;
  };
  const onScroll = () => {
    latest = element.scrollTop;
    if (!interacted || saveTimer !== undefined) return;
    saveTimer = setTimeout(() => {
      saveTimer = undefined;
      setScroll(key, latest);
    }, SAVE_DELAY_MS);
  };

  const observer = new MutationObserver(apply);
  const stopObserving = setTimeout(() => observer.disconnect(), RESTORE_WINDOW_MS);
  INTERACTIONS.forEach((name) => element.addEventListener(name, onInteraction, { passive: true }));
  element.addEventListener("scroll", onScroll, { passive: true });
  observer.observe(element, { childList: true, subtree: true });
  apply();
  applyInFrames(RESTORE_FRAMES);

  return () => {
    cancelAnimationFrame(frame);
    clearTimeout(stopObserving);
    clearTimeout(saveTimer);
    observer.disconnect();
    INTERACTIONS.forEach((name) => element.removeEventListener(name, onInteraction));
    element.removeEventListener("scroll", onScroll);
    if (interacted) setScroll(key, latest);
  };
}

/** Remembers the scroll offset of the element under `key`; nothing without either. */
export function useScrollMemory(key: string | null | undefined, ref: RefObject<HTMLElement | null>): void {
  useLayoutEffect(() => {
    const element = ref.current;
    if (!key || !element) return;
    return remember(key, element);
  }, [key, ref]);
}
