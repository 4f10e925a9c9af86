// The tab's presence while a user is signed in: a heartbeat at once, every 30 seconds, on
// each idle change and when the page comes into view; the disconnect when it unloads. A
// heartbeat due after the session ended, before the page has drawn the sign-out, is not sent.

import { useEffect } from "react";
import { useAsRef } from "../../kit/hooks/useAsRef";
import { isCurrentSession, sessionGeneration } from "../session/sessionGeneration";
import { isDesktopShell } from "../shell/bridge";
import { startBrowserIdleDetector, startShellIdleDetector } from "./idleDetection";
import { sendDisconnect, sendHeartbeat } from "./presenceApi";

export const HEARTBEAT_MS = 30_000;

export function usePresence(enabled: boolean, onVisible?: () => unknown): void {
  const latestOnVisible = useAsRef(onVisible);
  useEffect(() => {
    if (!enabled) return;
    const startedIn = sessionGeneration();
    let idle = false;
    const beat = () => {
      if (isCurrentSession(startedIn)) sendHeartbeat(idle ? "idle" : "active");
    };
    const onIdle = (next: boolean) => {
      if (next === idle) return;
      idle = next;
      beat();
    };
    const stopDetector = isDesktopShell() ? startShellIdleDetector(onIdle) : startBrowserIdleDetector(onIdle);
    beat();
    const timer = setInterval(beat, HEARTBEAT_MS);
    const onVisibility = () => {
      if (document.visibilityState !== "visible") return;
      beat();
      void Promise.resolve(latestOnVisible.current?.()).catch(() => undefined);
    };
    document.addEventListener("visibilitychange", onVisibility);
    window.addEventListener("beforeunload", sendDisconnect);
    return () => {
      clearInterval(timer);
      document.removeEventListener("visibilitychange", onVisibility);
      window.removeEventListener("beforeunload", sendDisconnect);
      stopDetector();
    };
  }, [enabled, latestOnVisible]);
}
