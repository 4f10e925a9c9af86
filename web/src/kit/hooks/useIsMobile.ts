import { useSyncExternalStore } from "react";

const MOBILE_QUERY = "(max-width: 767px)";

function query(): MediaQueryList | null {
  return typeof window !== "undefined" && typeof window.matchMedia === "function" ? window.matchMedia(MOBILE_QUERY) : null;
}

function subscribe(listener: () => void): () => void {
  const list = query();
  if (list) {
    list.addEventListener("change", listener);
    return () => list.removeEventListener("change", listener);
  }
  window.addEventListener("resize", listener);
  return () => window.removeEventListener("resize", listener);
}

const isMobileNow = () => query()?.matches ?? (typeof window !== "undefined" && window.innerWidth < 768);

/** True below 768 px of window width. */
export function useIsMobile(): boolean {
  return useSyncExternalStore(subscribe, isMobileNow, () => false);
}
