// The desktop dock badge. Its text comes from the source an area registers at start (a
// hook, called on every render of the badge's owner); without one there is no badge.

import { useEffect } from "react";
import { isDesktopShell } from "./shell/bridge";
import { setDockBadge } from "./shell/programCommands";

/** A hook that gives the badge's text, or null for no badge. */
export type DockBadgeSource = () => string | null;

const noBadge: DockBadgeSource = () => null;
let useBadgeLabel: DockBadgeSource = noBadge;

export function registerDockBadgeSource(source: DockBadgeSource): void {
  useBadgeLabel = source;
}

export function useDockBadge(): void {
  const label = useBadgeLabel();
  useEffect(() => {
    if (!isDesktopShell()) return;
    setDockBadge(label).catch((error: unknown) => {
      console.error("set_dock_badge failed:", error);
    });
  }, [label]);
}
