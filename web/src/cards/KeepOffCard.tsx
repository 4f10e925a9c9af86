// Around a control drawn on a card: its clicks, presses and keys stay off the card below,
// which would open or drag it.

import type { ReactNode, SyntheticEvent } from "react";
import { cn } from "../kit/cn";

export const stopPropagation = (event: SyntheticEvent) => event.stopPropagation();

export function KeepOffCard({ className, children }: { className?: string; children: ReactNode }) {
  return (
    <span className={cn("inline-flex", className)} onClick={stopPropagation} onPointerDown={stopPropagation} onKeyDown={stopPropagation}>
      {children}
    </span>
  );
}
