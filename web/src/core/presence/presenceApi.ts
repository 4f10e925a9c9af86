// The presence calls: the heartbeat, the disconnect sent while the page unloads and the
// do-not-disturb switch.

import { apiClient } from "../http/clients";
import { readStoredToken } from "../session/storedSession";
import { settings } from "../settings";
import { isDesktopShell } from "../shell/bridge";
import { getConnectionId } from "./connectionId";

export type PresenceState = "idle" | "active";

export const PRESENCE_DEVICE: "desktop" | "web" = isDesktopShell() ? "desktop" : "web";

/** Failures are ignored: the next heartbeat replaces a lost one. */
export function sendHeartbeat(state: PresenceState): void {
  apiClient.post("/presence/heartbeat", { connection_id: getConnectionId(), device: PRESENCE_DEVICE, state }).catch(() => undefined);
}

/** A keep-alive request, delivered while the page unloads; failures are ignored. */
export function sendDisconnect(): void {
  const headers: Record<string, string> = { "Content-Type": "application/json" };
  const token = readStoredToken();
  if (token) headers.Authorization = `Bearer ${token}`;
  try {
    fetch(`${settings.api_base_url}/presence/disconnect`, {
      method: "POST",
      keepalive: true,
      headers,
      body: JSON.stringify({ connection_id: getConnectionId() }),
    }).catch(() => undefined);
  } catch {
    // no fetch while unloading
  }
}

export function setDoNotDisturb(value: boolean): Promise<unknown> {
  return apiClient.post("/presence/dnd", { dnd: value });
}
