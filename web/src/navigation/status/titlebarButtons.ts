// Inside the desktop shell the title bar's back, forward and sidebar buttons act on the
// page, and the back and forward buttons are enabled as the page's history allows.

import { useEffect, useRef } from "react";
import { useLocation, useNavigate, useNavigationType } from "react-router";
import { isDesktopShell } from "../../core/shell/bridge";
import { listenProgramEvent, setNavEnabled } from "../../core/shell/programCommands";
import { useAsRef } from "../../kit/hooks/useAsRef";
import { useSidebar } from "../../kit/ui/sidebar";

/** The router's index of the current history entry; 0 without one. */
function historyIndex(): number {
  const state: unknown = window.history.state;
  const idx = typeof state === "object" && state !== null && "idx" in state ? state.idx : undefined;
  return typeof idx === "number" && Number.isInteger(idx) && idx >= 0 ? idx : 0;
}

export function useTitlebarActions(): void {
  const navigate = useNavigate();
  const { toggleSidebar } = useSidebar();
  const latest = useAsRef({ navigate, toggleSidebar });
  useEffect(() => {
    if (!isDesktopShell()) return undefined;
    try {
      return listenProgramEvent("titlebar-action", (action) => {
        if (action === "back") void latest.current.navigate(-1);
        else if (action === "forward") void latest.current.navigate(1);
        else if (action === "toggle-sidebar") latest.current.toggleSidebar();
      });
    } catch {
      return undefined;
    }
  }, [latest]);
}

/**
 * Sends the back and forward state after every navigation. Back is enabled above the router's
 * first entry; forward below the newest entry the router pushed (or stepped to), as a push
 * drops the entries ahead. The window's history length is no measure: it counts the entries of
 * pages loaded before this one too.
 */
export function useNavEnabledState(): void {
  const { key } = useLocation();
  const navigationType = useNavigationType();
  const newestIndex = useRef(-1);
  useEffect(() => {
    if (!isDesktopShell()) return;
    const index = historyIndex();
    if (navigationType === "PUSH" || index > newestIndex.current) newestIndex.current = index;
    setNavEnabled(index > 0, index < newestIndex.current).catch(() => undefined);
  }, [key, navigationType]);
}
