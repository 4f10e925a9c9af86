// The application's public address and the hosts that belong to the application.

import { isDesktopShell } from "./shell/bridge";
import { settings } from "./settings";

const SCHEME_PREFIX = /^[a-zA-Z][a-zA-Z0-9+.-]*:\/\//;
const LOOPBACK_HOST = /^(?:localhost|127\.0\.0\.1|0\.0\.0\.0)(?::.*)?$/;

/** The configured origin inside the shell (or without a window); the page's own origin in a browser. */
export function publicOrigin(): string {
  if (typeof window === "undefined" || isDesktopShell()) return settings.public_origin;
  return window.location.origin;
}

/** Turns a path or an address into an absolute address on the public origin. */
export function toAbsoluteAppUrl(address: string): string {
  const origin = publicOrigin();
  if (!address) return origin;
  if (SCHEME_PREFIX.test(address)) {
    let parsed: URL;
    try {
      parsed = new URL(address);
    } catch {
      return address;
    }
    if (parsed.origin === origin) return address;
    return origin + parsed.pathname + parsed.search + parsed.hash;
  }
  return address.startsWith("/") ? origin + address : `${origin}/${address}`;
}

function configuredHost(): string {
  try {
    return new URL(settings.public_origin).host.toLowerCase();
  } catch {
    return "";
  }
}

/** True for the public origin's host and the loopback hosts (the shell's asset host among them), with any port. */
export function isInternalHost(host: string): boolean {
  const lower = host.toLowerCase();
  if (!lower) return false;
  return lower === configuredHost() || LOOPBACK_HOST.test(lower);
}
