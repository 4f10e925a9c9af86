// Telling the server which enterprise the user last worked in: at most one report per
// enterprise every 5 s, and a last one that outlives the page when it is unloaded.

import { settings } from "../settings";
import { readStoredToken } from "../session/storedSession";
import type { ReportSource } from "./enterpriseApi";

export const REPORT_INTERVAL_MS = 5_000;

/** Remembers when each enterprise was last reported; `due` answers whether a report may go now. */
export class ReportLimiter {
  private readonly reportedAt = new Map<string, number>();

  due(uuid: string, now = Date.now()): boolean {
    const last = this.reportedAt.get(uuid);
    if (last !== undefined && now - last < REPORT_INTERVAL_MS) return false;
    this.reportedAt.set(uuid, now);
    return true;
  }
}

/**
 * Sends the "pagehide" report as a keep-alive request, so it is delivered after the
 * page is gone. Answers false when such a request cannot be made.
 */
export function sendPagehideReport(uuid: string): boolean {
  if (typeof fetch !== "function") return false;
  const headers: Record<string, string> = { "Content-Type": "application/json" };
  const token = readStoredToken();
  if (token) headers.Authorization = `Bearer ${token}`;
  try {
    fetch(`${settings.api_base_url}/users/last-enterprise`, {
      method: "POST",
      body: JSON.stringify({ enterprise_uuid: uuid, source: "pagehide" satisfies ReportSource }),
      headers,
      credentials: "include",
      keepalive: true,
    }).catch(() => undefined);
    return true;
  } catch {
    return false;
  }
}
