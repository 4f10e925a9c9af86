// The page's first drawing waits for what it would otherwise suspend on: the translation
// table and the lazily loaded pages of the address. React shows the content that follows a
// suspension no earlier than 300 ms after the fallback, so a first drawing made at once paid
// that before the start page showed. A slow network is waited for no longer than
// FIRST_DRAWING_WAIT_MS; the fallbacks show then.

import { translationsReady } from "../core/i18n/translations";
import { preloadRoute } from "./routePreloads";

export const FIRST_DRAWING_WAIT_MS = 500;

/** Settles once the table and the pages of `pathname` are there, or after FIRST_DRAWING_WAIT_MS. */
export function readyForFirstDrawing(pathname: string): Promise<void> {
  const ready = Promise.all([translationsReady, preloadRoute(pathname)]).then(() => undefined);
  const waited = new Promise<void>((resolve) => setTimeout(resolve, FIRST_DRAWING_WAIT_MS));
  return Promise.race([ready, waited]);
}
