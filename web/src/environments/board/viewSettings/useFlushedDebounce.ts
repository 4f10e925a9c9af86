// A debounced write that is sent, not dropped, when its scope changes or the component goes away.

import { useCallback, useEffect, useRef } from "react";

export function useFlushedDebounce(scope: unknown): (send: () => void, delayMs: number) => void {
  const pending = useRef<{ timer: number; send: () => void } | null>(null);

  useEffect(
    () => () => {
      const waiting = pending.current;
      if (!waiting) return;
      pending.current = null;
      window.clearTimeout(waiting.timer);
      waiting.send();
    },
    [scope],
  );

  return useCallback((send: () => void, delayMs: number) => {
    if (pending.current) window.clearTimeout(pending.current.timer);
    pending.current = {
      send,
      timer: window.setTimeout(() => {
        pending.current = null;
        send();
      }, delayMs),
    };
  }, []);
}
