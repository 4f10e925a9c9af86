// Which of the user's tabs shows the server's pushes. The leader's id is shared under the
// local-storage key "oxel_active_tab_id" and on the BroadcastChannel "oxel:notif-tab-leader":
// a focused tab makes itself the leader and posts its id. A leader that goes posts a
// release; then a focused tab claims at once, else the remaining tabs post candidacies and,
// after a short wait, all take the smallest id among them. Only a signed-in page takes part:
// signed out, it leads nothing and leaves no key behind, and a claim due after the
// session ended writes nothing. Inside the desktop shell the page
// is the only one and always the leader.

import { useCallback, useEffect, useRef, useState } from "react";
import { readLocal, removeLocal, writeLocal } from "../../../kit/storage";
import { isCurrentSession } from "../../session/sessionGeneration";
import { isDesktopShell } from "../../shell/bridge";
import { pageTabId } from "./tabId";

export const TAB_LEADER_KEY = "oxel_active_tab_id";
export const TAB_LEADER_CHANNEL = "oxel:notif-tab-leader";
const SETTLE_MS = 300;

type ControlMessage = { type: "release" | "candidate"; id: string };

function controlMessage(data: unknown): ControlMessage | null {
  if (typeof data !== "object" || data === null) return null;
  const { type, id } = data as Record<string, unknown>;
  return (type === "release" || type === "candidate") && typeof id === "string" && id !== "" ? { type, id } : null;
}

function openChannel(): BroadcastChannel | null {
  try {
    return typeof BroadcastChannel === "function" ? new BroadcastChannel(TAB_LEADER_CHANNEL) : null;
  } catch {
    return null;
  }
}

/**
 * A stable function that answers whether this tab is the leader; `signedIn`: the page takes
 * part, for the session of `generation`.
 */
export function useTabLeader(signedIn: boolean, generation: number): () => boolean {
  const [ownId] = useState(pageTabId);
  const leader = useRef<string | null>(null);

  useEffect(() => {
    if (isDesktopShell() || !signedIn) return undefined;
    leader.current = readLocal(TAB_LEADER_KEY) || ownId;
    const channel = openChannel();
    let candidates: Set<string> | null = null;
    // Set between this tab's release and its return from the back-forward cache.
    let leaving = false;
    let settleTimer: ReturnType<typeof setTimeout> | undefined;

    const post = (message: string | ControlMessage) => {
      try {
        channel?.postMessage(message);
      } catch {
        // a closed channel: the other tabs learn at their next focus
      }
    };
    const stopSettling = () => {
      clearTimeout(settleTimer);
      candidates = null;
    };
    const claim = () => {
      stopSettling();
      if (!isCurrentSession(generation)) return;
      leader.current = ownId;
      writeLocal(TAB_LEADER_KEY, ownId);
      post(ownId);
    };
    const claimWhenFocused = () => {
      if (document.hasFocus()) claim();
    };
    const settle = () => {
      const chosen = [...(candidates ?? [ownId])].sort()[0] ?? ownId;
      stopSettling();
      if (chosen === ownId) claim();
      else leader.current = chosen;
    };
    const stand = (others: string[]) => {
      if (candidates) {
        others.forEach((id) => candidates?.add(id));
        return;
      }
      candidates = new Set([ownId, ...others]);
      post({ type: "candidate", id: ownId });
      settleTimer = setTimeout(settle, SETTLE_MS);
    };
    const receive = ({ data }: MessageEvent) => {
      if (typeof data === "string" && data !== "") {
        stopSettling();
        leader.current = data;
        return;
      }
      const message = controlMessage(data);
      if (message?.type === "candidate") {
        if (leader.current === null && !leaving) stand([message.id]);
      }
      else if (message?.type === "release" && message.id === leader.current) {
        leader.current = null;
        if (document.hasFocus()) claim();
        else stand([]);
      }
    };
    const release = () => {
      if (leader.current !== ownId) return;
      leader.current = null;
      leaving = true;
      post({ type: "release", id: ownId });
      if (readLocal(TAB_LEADER_KEY) === ownId) removeLocal(TAB_LEADER_KEY);
    };

    const comeBack = () => {
      leaving = false;
      claimWhenFocused();
    };

    channel?.addEventListener("message", receive);
    window.addEventListener("focus", claimWhenFocused);
    document.addEventListener("visibilitychange", claimWhenFocused);
    window.addEventListener("pagehide", release);
    window.addEventListener("pageshow", comeBack);
    claimWhenFocused();
    return () => {
      // Signed out or unmounted: the tab leads no more, and leaves no key of its own behind.
      release();
      stopSettling();
      channel?.removeEventListener("message", receive);
      channel?.close();
      window.removeEventListener("focus", claimWhenFocused);
      document.removeEventListener("visibilitychange", claimWhenFocused);
      window.removeEventListener("pagehide", release);
      window.removeEventListener("pageshow", comeBack);
    };
  }, [ownId, signedIn, generation]);

  return useCallback(() => isDesktopShell() || leader.current === ownId, [ownId]);
}
