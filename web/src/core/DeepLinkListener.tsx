// Inside the desktop shell: opens the route of the link the client was started with and of
// every link handed to it while it runs, bringing the window forward. Mounted inside the router.

import { useEffect } from "react";
import { useNavigate } from "react-router";
import { getStartupDeepLink, routeFromDeepLink } from "./deepLinks";
import { useAsRef } from "../kit/hooks/useAsRef";
import { isDesktopShell } from "./shell/bridge";
import { onDeepLinks } from "./shell/deepLink";
import { focusWindow, showWindow } from "./shell/window";

function bringWindowForward(): void {
  showWindow().catch(() => undefined);
  focusWindow().catch(() => undefined);
}

export function DeepLinkListener() {
  const navigate = useAsRef(useNavigate());
  useEffect(() => {
    if (!isDesktopShell()) return;
    let mounted = true;
    const open = (route: string | null) => {
      if (!route || !mounted) return;
      bringWindowForward();
      navigate.current(route);
    };
    void getStartupDeepLink().then(open);
    let stopListening = () => {};
    try {
      stopListening = onDeepLinks((links) => open(Array.isArray(links) ? routeFromDeepLink(links[0]) : null));
    } catch {
      // without the subscription only the start-up link opens
    }
    return () => {
      mounted = false;
      stopListening();
    };
  }, [navigate]);
  return null;
}
