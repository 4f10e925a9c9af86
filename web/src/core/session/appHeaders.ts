// Headers that tell the server which client makes a session call.

import { isDesktopShell } from "../shell/bridge";
import { appVersion } from "../settings";

/** "desktop" inside the desktop shell, "web" elsewhere. */
export function appPlatformHeaders(): Record<string, string> {
  return { "X-App-Platform": isDesktopShell() ? "desktop" : "web" };
}

/** The platform and the page's version. */
export function appClientHeaders(): Record<string, string> {
  return { ...appPlatformHeaders(), "X-App-Version": appVersion };
}
