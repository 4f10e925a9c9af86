// Keeps the main connection open and tells the page when it is back after a loss, so
// that what was published meanwhile can be fetched again.

import type Pusher from "pusher-js";

/** Window event sent each time the main connection is connected again after a loss. */
export const RECONNECTED_EVENT = "oxel:ws-reconnected";

const LOST_STATES = new Set(["unavailable", "failed", "disconnected"]);

interface StateChange {
  previous: string;
  current: string;
}

export function ensureRealtimeConnected(client: Pusher): void {
  const { state } = client.connection;
  if (state !== "connected" && state !== "connecting") client.connect();
}

/**
 * A loss is a change to a lost state, or a change from connected to connecting (the
 * protocol client reconnects a dropped connection within a second, before it would
 * call it unavailable). The first connection after loading is no reconnection.
 */
function announceReconnections(client: Pusher): () => void {
  let lost = false;
  const onStateChange = ({ previous, current }: StateChange) => {
    if (LOST_STATES.has(current) || (current === "connecting" && previous === "connected")) {
      lost = true;
    } else if (current === "connected" && lost) {
      lost = false;
      window.dispatchEvent(new Event(RECONNECTED_EVENT));
    }
  };
  client.connection.bind("state_change", onStateChange);
  return () => client.connection.unbind("state_change", onStateChange);
}

/** Connects again when the page comes back online, into focus or into view, and when the connection gives up. */
function keepConnected(client: Pusher): () => void {
  const ensure = () => ensureRealtimeConnected(client);
  const onVisibility = () => {
    if (document.visibilityState === "visible") ensure();
  };
  window.addEventListener("online", ensure);
  window.addEventListener("focus", ensure);
  document.addEventListener("visibilitychange", onVisibility);
  client.connection.bind("unavailable", ensure);
  client.connection.bind("failed", ensure);
  return () => {
    window.removeEventListener("online", ensure);
    window.removeEventListener("focus", ensure);
    document.removeEventListener("visibilitychange", onVisibility);
    client.connection.unbind("unavailable", ensure);
    client.connection.unbind("failed", ensure);
  };
}

/** Both rules on the main connection; answers the function that removes them. */
export function watchConnection(client: Pusher): () => void {
  const stopAnnouncing = announceReconnections(client);
  const stopKeeping = keepConnected(client);
  return () => {
    stopAnnouncing();
    stopKeeping();
  };
}
