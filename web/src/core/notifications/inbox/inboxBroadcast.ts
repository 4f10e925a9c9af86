// Read marks shared with the user's other tabs over the BroadcastChannel "oxel:notifications".
// The channel is opened on first use and kept for the page's life; a tab never receives its
// own messages. Without BroadcastChannel nothing is sent or received.

import { useQueryClient } from "@tanstack/react-query";
import { useEffect } from "react";
import { useAsRef } from "../../../kit/hooks/useAsRef";
import { applyReadMark } from "./readMark";

export const INBOX_CHANNEL = "oxel:notifications";

export type InboxMessage = { type: "verify"; id: number } | { type: "verify-all" };

let channel: BroadcastChannel | null | undefined;

function inboxChannel(): BroadcastChannel | null {
  if (channel === undefined) channel = typeof BroadcastChannel === "function" ? new BroadcastChannel(INBOX_CHANNEL) : null;
  return channel;
}

export function postInboxMessage(message: InboxMessage): void {
  try {
    inboxChannel()?.postMessage(message);
  } catch {
    // a closed or refused channel only loses the hint; the realtime event follows
  }
}

/** The message when it is one of ours, else null: any other shape is dropped. */
export function readInboxMessage(data: unknown): InboxMessage | null {
  if (typeof data !== "object" || data === null) return null;
  const { type, id } = data as { type?: unknown; id?: unknown };
  if (type === "verify-all") return { type };
  if (type === "verify" && typeof id === "number" && Number.isSafeInteger(id)) return { type, id };
  return null;
}

/** Applies the other tabs' read marks to this tab's cache; a read-all also calls onReadAll. */
export function useInboxBroadcastListener(onReadAll?: () => void): void {
  const queryClient = useQueryClient();
  const latestOnReadAll = useAsRef(onReadAll);
  useEffect(() => {
    const shared = inboxChannel();
    if (!shared) return;
    const receive = (event: MessageEvent) => {
      const message = readInboxMessage(event.data);
      if (!message) return;
      if (message.type === "verify") {
        applyReadMark(queryClient, { id: message.id });
        return;
      }
      applyReadMark(queryClient, "all");
      latestOnReadAll.current?.();
    };
    shared.addEventListener("message", receive);
    return () => shared.removeEventListener("message", receive);
  }, [queryClient, latestOnReadAll]);
}
