// The page's first drawing. A visitor's start page becomes the sign-in page before it, as the
// guard would make it after a first drawing of its own. It waits for what it would otherwise
// suspend on: the translation table and the lazily loaded pages of the address. React shows
// the content that follows a suspension no earlier than 300 ms after the fallback, so a first
// drawing made at once paid that before the start page showed. A slow network is waited for
// no longer than FIRST_DRAWING_WAIT_MS; the fallbacks show then.

import { translationsReady } from "../core/i18n/translations";
import { hasStoredSession } from "../core/session/storedSession";
import { signInAddressFor } from "./AuthGuard";
import { preloadRoute } from "./routePreloads";

export const FIRST_DRAWING_WAIT_MS = 500;

function sendVisitorToSignIn(): void {
  const { pathname, search } = window.location;
  if (pathname !== "/" || hasStoredSession()) return;
  window.history.replaceState(window.history.state, "", signInAddressFor(pathname, search));
}

/** Settles once the table and the address's pages are there, or after FIRST_DRAWING_WAIT_MS. */
export function readyForFirstDrawing(): Promise<void> {
  sendVisitorToSignIn();
  const ready = Promise.all([translationsReady, preloadRoute(window.location.pathname)]).then(() => undefined);
  const waited = new Promise<void>((resolve) => setTimeout(resolve, FIRST_DRAWING_WAIT_MS));
  return Promise.race([ready, waited]);
}
