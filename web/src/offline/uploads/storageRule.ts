// Whether the device has room to keep a file's bytes for a resumed upload.

import { MIB } from "./fileRules";

const RESERVE_BYTES = 100 * MIB;
const FREE_SHARE = 0.5;
const FALLBACK_CEILING_BYTES = 300 * MIB;

export async function canStoreBytes(size: number): Promise<boolean> {
  try {
    const estimate = await navigator.storage?.estimate?.();
    if (!estimate?.quota) return size <= FALLBACK_CEILING_BYTES;
    const free = estimate.quota - (estimate.usage ?? 0) - RESERVE_BYTES;
    return free > 0 && size <= free * FREE_SHARE;
  } catch {
    return size <= FALLBACK_CEILING_BYTES;
  }
}

let persistenceAsked = false;

/** Asks once per page that the page's storage be kept; nothing happens when it is or when refused. */
export async function requestPersistentStorage(): Promise<void> {
  if (persistenceAsked) return;
  persistenceAsked = true;
  try {
    if (await navigator.storage?.persisted?.()) return;
    await navigator.storage?.persist?.();
  } catch {
    // the browser keeps deciding by itself
  }
}
