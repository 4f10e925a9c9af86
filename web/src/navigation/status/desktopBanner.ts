// Whether a browser user is offered the desktop client: not inside the shell, not on a
// phone or tablet, not within 30 days of closing the offer, and only when the loopback
// probe finds no desktop client running on this machine.

import { isDesktopShell } from "../../core/shell/bridge";
import { readLocal, writeLocal } from "../../kit/storage";

export const BANNER_DISMISSED_KEY = "oxel:desktop-banner-dismissed";
export const BANNER_QUIET_MS = 2_592_000_000;
export const PRESENCE_PROBE_URL = "http://127.0.0.1:49200/ping";
export const PROBE_TIMEOUT_MS = 300;

const PHONE_OR_TABLET = /iPhone|iPad|iPod|Android/;

/** An unreadable or missing time counts as none. */
function dismissedAt(): number | null {
  const stored = readLocal(BANNER_DISMISSED_KEY);
  const time = stored === null || stored.trim() === "" ? NaN : Number(stored);
  return Number.isFinite(time) ? time : null;
}

export function mayOfferDesktop(now = Date.now()): boolean {
  if (isDesktopShell() || PHONE_OR_TABLET.test(navigator.userAgent)) return false;
  const dismissed = dismissedAt();
  return dismissed === null || now - dismissed >= BANNER_QUIET_MS;
}

export function dismissDesktopBanner(now = Date.now()): void {
  writeLocal(BANNER_DISMISSED_KEY, String(now));
}

/** True when something answers the probe within the time-out: a desktop client runs here. */
export async function desktopClientAnswers(): Promise<boolean> {
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(), PROBE_TIMEOUT_MS);
  try {
    await fetch(PRESENCE_PROBE_URL, { mode: "no-cors", signal: abort.signal });
    return true;
  } catch {
    return false;
  } finally {
    clearTimeout(timer);
  }
}
