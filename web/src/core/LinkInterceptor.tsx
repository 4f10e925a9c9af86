// Clicks on links, caught before anything else sees them: links into the application
// navigate inside it, and inside the desktop shell every other link opens outside the window.
// Mounted once inside the router; while mounted it is also the navigator of `navigateTo`.

import { useEffect } from "react";
import { useNavigate } from "react-router";
import { useAsRef } from "../kit/hooks/useAsRef";
import { openExternal } from "./externalLinks";
import { toInternalRoute } from "./internalRoutes";
import { setNavigator } from "./navigation";
import { isDesktopShell } from "./shell/bridge";

const INTERCEPTED_SCHEME = /^(?:https?|mailto|tel):/i;
const MESSAGE_SCHEME = /^(?:mailto|tel):/i;

function isPlainClick(event: MouseEvent): boolean {
  return !event.defaultPrevented && event.button === 0 && !event.metaKey && !event.ctrlKey && !event.shiftKey && !event.altKey;
}

function interceptedLink(event: MouseEvent): HTMLAnchorElement | null {
  const target = event.target instanceof Element ? event.target : null;
  const link = target?.closest<HTMLAnchorElement>("a[href]");
  if (!link) return null;
  if (link.hasAttribute("download") || link.hasAttribute("data-no-intercept")) return null;
  if (link.closest('[contenteditable="true"]')) return null;
  return link;
}

function parsed(href: string): URL | null {
  try {
    return new URL(href);
  } catch {
    return null;
  }
}

function stop(event: MouseEvent): void {
  event.preventDefault();
  event.stopPropagation();
}

function handleLinkClick(event: MouseEvent, navigate: (route: string) => void): void {
  if (!isPlainClick(event)) return;
  const link = interceptedLink(event);
  const href = link?.getAttribute("href") ?? "";
  if (!INTERCEPTED_SCHEME.test(href)) return;
  const url = parsed(href);
  if (!url) return;
  const inShell = isDesktopShell();
  if (MESSAGE_SCHEME.test(href)) {
    if (inShell) {
      stop(event);
      void openExternal(href);
    }
    return;
  }
  const route = toInternalRoute(url);
  if (route) {
    stop(event);
    navigate(route);
  } else if (inShell) {
    stop(event);
    void openExternal(url.href);
  }
}

export function LinkInterceptor() {
  const navigate = useAsRef(useNavigate());
  useEffect(() => {
    setNavigator((route, options) => navigate.current(route, options));
    const onClick = (event: MouseEvent) => handleLinkClick(event, (route) => navigate.current(route));
    document.addEventListener("click", onClick, true);
    return () => {
      document.removeEventListener("click", onClick, true);
      setNavigator(null);
    };
  }, [navigate]);
  return null;
}
