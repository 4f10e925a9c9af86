// Whether the user is idle: inside the shell from the session's idle time, in a browser
// from input events shared between the tabs. Each detector reports the idle flag through
// `onIdle` and answers its stop function.

import { getIdleSeconds } from "../shell/programCommands";

export const IDLE_THRESHOLD_MS = 1_800_000;
export const IDLE_POLL_MS = 30_000;
export const ACTIVITY_THROTTLE_MS = 5_000;
export const IDLE_CHANNEL = "oxel-user-idle";

const ACTIVITY_EVENTS = ["mousemove", "keydown", "mousedown", "pointerdown", "touchstart"] as const;

type OnIdle = (idle: boolean) => void;

function openChannel(): BroadcastChannel | null {
  try {
    return typeof BroadcastChannel === "function" ? new BroadcastChannel(IDLE_CHANNEL) : null;
  } catch {
    return null;
  }
}

const isActivityMessage = (data: unknown): boolean =>
  typeof data === "object" && data !== null && (data as { type?: unknown }).type === "activity";

export function startBrowserIdleDetector(onIdle: OnIdle): () => void {
  const channel = openChannel();
  let lastActivity = 0;
  let timer: ReturnType<typeof setTimeout> | undefined;
  const restartTimer = () => {
    clearTimeout(timer);
    timer = setTimeout(() => onIdle(true), IDLE_THRESHOLD_MS);
  };
  const activity = (fromThisTab: boolean) => {
    const now = Date.now();
    if (now - lastActivity < ACTIVITY_THROTTLE_MS) return;
    lastActivity = now;
    onIdle(false);
    restartTimer();
    if (fromThisTab) channel?.postMessage({ type: "activity" });
  };
  const onInput = () => activity(true);
  const onVisibility = () => {
    if (document.visibilityState === "visible") activity(true);
  };
  const onMessage = (event: MessageEvent) => {
    if (isActivityMessage(event.data)) activity(false);
  };

  restartTimer();
  for (const name of ACTIVITY_EVENTS) window.addEventListener(name, onInput, { passive: true });
  document.addEventListener("visibilitychange", onVisibility);
  channel?.addEventListener("message", onMessage);
  return () => {
    clearTimeout(timer);
    for (const name of ACTIVITY_EVENTS) window.removeEventListener(name, onInput);
    document.removeEventListener("visibilitychange", onVisibility);
    channel?.removeEventListener("message", onMessage);
    channel?.close();
  };
}

/** Polls the shell; a negative answer hands over to the browser detector for good. */
export function startShellIdleDetector(onIdle: OnIdle): () => void {
  let stopped = false;
  let stopBrowser: (() => void) | null = null;
  const poll = async () => {
    let seconds: number;
    try {
      seconds = await getIdleSeconds();
    } catch {
      return;
    }
    if (stopped || typeof seconds !== "number" || !Number.isFinite(seconds)) return;
    if (seconds < 0) {
      clearInterval(interval);
      stopBrowser = startBrowserIdleDetector(onIdle);
      return;
    }
    onIdle(seconds * 1000 >= IDLE_THRESHOLD_MS);
  };
  const interval = setInterval(() => void poll(), IDLE_POLL_MS);
  void poll();
  return () => {
    stopped = true;
    clearInterval(interval);
    stopBrowser?.();
  };
}
