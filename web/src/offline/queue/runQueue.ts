// The run loop. One run at a time: a call during a run joins it, and the run goes
// round once more so that nothing enqueued meanwhile waits for the next trigger.

import { listOpenActions } from "./actionStore";
import { readyHeads } from "./readyHeads";
import { chainsBeingSent, sendRound } from "./sendAction";

let running: Promise<void> | null = null;
let askedAgain = false;

async function runRounds(): Promise<void> {
  for (;;) {
    askedAgain = false;
    const open = await listOpenActions();
    const heads = readyHeads(open, chainsBeingSent());
    if (heads.length === 0) {
      if (askedAgain) continue;
      return;
    }
    const outcomes = await sendRound(heads, open);
    const postponed = outcomes.filter((outcome) => outcome === "postponed").length;
    // every head waits for the network: stop instead of spinning
    if (postponed >= heads.length && !askedAgain) return;
  }
}

/** Sends what is ready, round after round, until nothing is left that can go now. */
export function runQueue(): Promise<void> {
  if (running) {
    askedAgain = true;
    return running;
  }
  running = runRounds().finally(() => {
    running = null;
  });
  return running;
}
