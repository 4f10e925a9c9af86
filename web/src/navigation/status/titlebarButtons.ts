// Inside the desktop shell the title bar's back, forward and sidebar buttons act on the
// page, and the back and forward buttons are enabled as the page's history allows.

import { useEffect } from "react";
import { useLocation, useNavigate } from "react-router";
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

/** Sends the back and forward state whenever the path or the history position changes. */
export function useNavEnabledState(): void {
  const { pathname } = useLocation();
  const index = historyIndex();
  const length = window.history.length;
  useEffect(() => {
    if (!isDesktopShell()) return;
    setNavEnabled(index > 0, index < length - 1).catch(() => undefined);
  }, [pathname, index, length]);
}
