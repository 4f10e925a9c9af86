// The queue clock gives every action its `seq`: close to wall time, strictly increasing
// within the page's life, and above every stored action after a reload even when the
// system clock went back.

import { offlineDb } from "../offlineDb";
import { reportStoreFailure } from "../storeFailures";

let clock = 0;

export function advanceClock(current: number, now: number): number {
  return now > current ? now : current + 1;
}

export function nextClock(now = Date.now()): number {
  clock = advanceClock(clock, now);
  return clock;
}

function raiseClock(value: number): void {
  if (value > clock) clock = value;
}

export async function restoreClock(): Promise<void> {
  try {
    const last = await offlineDb.pendingActions.orderBy("seq").last();
    if (last) raiseClock(last.seq);
  } catch (error) {
    reportStoreFailure("restoreClock", error);
  }
}
