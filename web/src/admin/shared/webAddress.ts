// Download addresses the console opens: http and https only; inside the desktop shell through
// the system, in a browser in a new window without opener.

import { openExternal } from "../../core/externalLinks";
import { isDesktopShell } from "../../core/shell/bridge";

export function isWebAddress(address: string | null | undefined): address is string {
  if (!address) return false;
  try {
    const { protocol } = new URL(address);
    return protocol === "http:" || protocol === "https:";
  } catch {
    return false;
  }
}

/** Opens a web address outside the page; any other address is ignored. */
export function openWebAddress(address: string | null | undefined): void {
  if (!isWebAddress(address)) return;
  if (isDesktopShell()) void openExternal(address);
  else window.open(address, "_blank", "noopener,noreferrer");
}
