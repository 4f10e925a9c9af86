// Refreshes the inbox 400 ms after the last of a burst of calls: one timer for the page.
// Every query under "notifications" is marked stale and the shown ones are fetched again.

import { queryClient } from "../query/queryClient";
import { queryKeys } from "../query/queryKeys";

const DEBOUNCE_MS = 400;

let timer: ReturnType<typeof setTimeout> | null = null;

export function refreshInbox(): void {
  if (timer !== null) clearTimeout(timer);
  timer = setTimeout(() => {
    timer = null;
    void queryClient.invalidateQueries({ queryKey: queryKeys.notifications() });
  }, DEBOUNCE_MS);
}

/** The page's debounced inbox refresh, for components and hooks. */
export function useRefreshInbox(): () => void {
  return refreshInbox;
}
