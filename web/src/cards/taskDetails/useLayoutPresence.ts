// When a task-details layout is on screen: it opens with the task details while it is the
// active layout, plays its closing for `closingMs` after they close, and goes at once when
// another layout becomes active.

import { useEffect, useState } from "react";

export function useLayoutPresence(isOpen: boolean, active: boolean, closingMs: number) {
  const [mounted, setMounted] = useState(false);
  const open = isOpen && active;
  if (open && !mounted) setMounted(true);
  if (!active && mounted) setMounted(false);

  useEffect(() => {
    if (open || !mounted) return;
    const timer = window.setTimeout(() => setMounted(false), closingMs);
    return () => window.clearTimeout(timer);
  }, [open, mounted, closingMs]);

  return { mounted, open, unmount: () => setMounted(false) };
}
