// Routes of the application taken from outside text: links, deep links, notifications.
// A route is a path of this application ("/c/1/chat"), never an address elsewhere.

import { isInternalHost } from "./publicOrigin";
import { shellAssetHost, shellAssetScheme } from "./shell/bridge";

const CONTROL_BREAKS = /[\t\r\n]/g;

/** The text as a route of the application, or null when it is not one (or could leave the origin). */
export function sanitizeRoute(text: string | null | undefined): string | null {
  if (!text) return null;
  const route = text.replace(CONTROL_BREAKS, "").trim();
  if (!route.startsWith("/")) return null;
  const second = route.charAt(1);
  return second === "/" || second === "\\" ? null : route;
}

function isShellAssetUrl(url: URL): boolean {
  return url.protocol === shellAssetScheme && url.host === shellAssetHost;
}

/**
 * The route an address opens inside the application: "/open?to=ROUTE" on any host, or the
 * path, query and fragment of an address on one of the application's own hosts. Addresses
 * of the shell's asset origin (the page's own origin inside the shell) count as internal.
 */
export function toInternalRoute(url: URL): string | null {
  const shellPage = isShellAssetUrl(url);
  if (!shellPage && url.protocol !== "http:" && url.protocol !== "https:") return null;
  if (url.pathname === "/open") return sanitizeRoute(url.searchParams.get("to"));
  if (shellPage || isInternalHost(url.host)) return sanitizeRoute(url.pathname + url.search + url.hash);
  return null;
}
