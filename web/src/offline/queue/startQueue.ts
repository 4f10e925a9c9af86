import { resetSendingActions } from "./actionStore";
import { restoreClock } from "./queueClock";

/** At page start: new actions sort after the stored ones, and what a closed page left "sending" goes again. */
export async function startQueue(): Promise<void> {
  await restoreClock();
  await resetSendingActions();
}
