// Counted subscriptions: several holders share one channel of the main connection, which
// stays subscribed until the last of them lets go.

import type { Channel } from "pusher-js";

interface SubscribingClient {
  subscribe(name: string): Channel;
  unsubscribe(name: string): void;
}

export interface SubscriptionCounts {
  /** Adds a holder to a full channel name (already passed through `channelName`) and subscribes it. */
  subscribeChannel(name: string): Channel;
  /** Removes a holder; the last one (or one never counted) unsubscribes the channel. */
  unsubscribeChannel(name: string): void;
}

export function countedSubscriptions(client: SubscribingClient): SubscriptionCounts {
  const counts = new Map<string, number>();
  return {
    subscribeChannel(name) {
      counts.set(name, (counts.get(name) ?? 0) + 1);
      return client.subscribe(name);
    },
    unsubscribeChannel(name) {
      const remaining = (counts.get(name) ?? 1) - 1;
      if (remaining > 0) {
        counts.set(name, remaining);
        return;
      }
      counts.delete(name);
      client.unsubscribe(name);
    },
  };
}
