// The tab's presence connection id: made on first use and kept in session storage, so a
// reload keeps it and every tab has its own.

import { newUuid } from "../uuid";

export const CONNECTION_ID_KEY = "oxel-connection-id";

let fallback: string | null = null;

export function getConnectionId(): string {
  try {
    const stored = window.sessionStorage.getItem(CONNECTION_ID_KEY);
    if (stored) return stored;
    const made = newUuid();
    window.sessionStorage.setItem(CONNECTION_ID_KEY, made);
    return made;
  } catch {
    fallback ??= newUuid();
    return fallback;
  }
}
