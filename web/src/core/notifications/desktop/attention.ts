// Asking the window for the user's attention (the dock icon bounces once) while the page is
// not in front.

import { isDesktopShell } from "../../shell/bridge";
import { requestUserAttention } from "../../shell/window";

export function requestWindowAttention(): void {
  if (!isDesktopShell()) return;
  if (document.hasFocus() && document.visibilityState === "visible") return;
  requestUserAttention("informational").catch(() => undefined);
}
