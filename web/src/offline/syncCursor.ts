// The synchronisation cursor: the last server sequence whose changes are in the local
// tables. One row, written in the same transaction as the rows it describes. One cursor
// is enough although requests carry the tab's enterprise: /sync answers all of the
// user's enterprises from one sequence, and sign-out empties the table, so the next
// account starts from 0. Sequences per enterprise would need a cursor per enterprise.

import { offlineDb } from "./offlineDb";
import { readSeq } from "./syncAnswer";

export const CURSOR_KEY = "cursor";

export const cursorRow = (seq: number, now = Date.now()) => ({ key: CURSOR_KEY, seq, updatedAt: now });

/** The stored cursor; 0 when there is none or the store fails. */
export async function readSyncCursor(): Promise<number> {
  try {
    const row = await offlineDb.syncState.get(CURSOR_KEY);
    return readSeq(row?.seq);
  } catch {
    return 0;
  }
}

/** Stores the cursor when `seq` is a finite number above 0; otherwise nothing. */
export async function writeSyncCursor(seq: number): Promise<void> {
  if (!Number.isFinite(seq) || seq <= 0) return;
  await offlineDb.syncState.put(cursorRow(seq));
}
