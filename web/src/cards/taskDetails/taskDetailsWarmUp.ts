// Loading the task-details modules ahead of the first card, once per page life, at an
// idle moment (after 3 s where there are no idle callbacks), unless offline or on a
// data-saving or very slow connection: the layouts the mount gives and every tab's content
// of the tab table. A failed load of the first layout allows a later try.

import { TASK_TABS } from "./taskTabs";

const IDLE_TIMEOUT_MS = 10_000;
const FALLBACK_DELAY_MS = 3_000;
const SLOW_CONNECTIONS = new Set(["slow-2g", "2g"]);

interface ConnectionInfo {
  saveData?: boolean;
  effectiveType?: string;
}

type Browser = Pick<Navigator, "onLine"> & { connection?: ConnectionInfo };

export function warmUpAllowed(browser: Browser): boolean {
  if (!browser.onLine) return false;
  const connection = browser.connection;
  return !connection?.saveData && !SLOW_CONNECTIONS.has(connection?.effectiveType ?? "");
}

type IdleWindow = Pick<Window, "setTimeout" | "clearTimeout"> & {
  requestIdleCallback?: (run: () => void, options: { timeout: number }) => number;
  cancelIdleCallback?: (handle: number) => void;
};

/** Runs `run` at the next idle moment; answers the cancel. */
export function whenIdle(run: () => void, target: IdleWindow = window): () => void {
  if (target.requestIdleCallback) {
    const handle = target.requestIdleCallback(run, { timeout: IDLE_TIMEOUT_MS });
    return () => target.cancelIdleCallback?.(handle);
  }
  const handle = target.setTimeout(run, FALLBACK_DELAY_MS);
  return () => target.clearTimeout(handle);
}

type Loader = () => Promise<unknown>;

let warmed = false;

export async function warmUpTaskDetails(first: Loader, others: readonly Loader[]): Promise<void> {
  if (warmed) return;
  warmed = true;
  for (const load of [...others, ...TASK_TABS.map((tab) => tab.load)]) load().catch(() => undefined);
  try {
    await first();
  } catch {
    warmed = false;
  }
}
