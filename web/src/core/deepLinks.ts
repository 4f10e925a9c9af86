// Links of the application's scheme ("oxel://app/ROUTE") turned into routes, and the link
// the desktop client was started with.

import { sanitizeRoute } from "./internalRoutes";
import { isDesktopShell } from "./shell/bridge";
import { getCurrentDeepLinks } from "./shell/deepLink";

const STARTUP_LOOKUP_TRIES = 5;
const STARTUP_LOOKUP_PAUSE_MS = 100;

/** The route a deep link opens: its path and query (the host is not looked at, a fragment is dropped). */
export function routeFromDeepLink(link: string | null | undefined): string | null {
  if (!link) return null;
  let url: URL;
  try {
    url = new URL(link);
  } catch {
    return null;
  }
  const path = sanitizeRoute(url.pathname);
  return path && path + url.search;
}

const pause = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

// The plug-in may report the start-up link only a moment after the page loads.
async function lookUpStartupRoute(): Promise<string | null> {
  if (!isDesktopShell()) return null;
  try {
    for (let attempt = 1; attempt <= STARTUP_LOOKUP_TRIES; attempt++) {
      const route = routeFromDeepLink((await getCurrentDeepLinks())?.[0]);
      if (route) return route;
      if (attempt < STARTUP_LOOKUP_TRIES) await pause(STARTUP_LOOKUP_PAUSE_MS);
    }
  } catch {
    // no start-up link
  }
  return null;
}

let startupLookup: Promise<string | null> | null = null;
let startupHandedOut = false;

/**
 * The route of the link the client was started with, once per page load: every caller that
 * asks before the lookup ends gets it; later callers get null.
 */
export async function getStartupDeepLink(): Promise<string | null> {
  if (startupHandedOut) return null;
  startupLookup ??= lookUpStartupRoute();
  const route = await startupLookup;
  if (route) startupHandedOut = true;
  return route;
}
