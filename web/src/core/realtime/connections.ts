// The page's two realtime connections (Pusher protocol over WebSocket): the main one,
// whose private and presence channels the API server authorises and which carries the
// application's domain events, and the billing one, whose enterprise channels the
// billing server authorises.

import Pusher, { type Channel, type Options } from "pusher-js";
import {
  apiAuthorizationHeaders,
  billingAuthorizationHeaders,
  channelAuthorizer,
  type AuthorizationHeaders,
} from "./channelAuthorization";
import { watchConnection } from "./connectionWatch";
import { attachSubscriptionRetry } from "./subscriptionRetry";
import { countedSubscriptions, type SubscriptionCounts } from "./subscriptionCounts";

export interface RealtimeConfig {
  key: string;
  host: string;
  /** Port of both plain and secure WebSocket. */
  port: number;
  tls: boolean;
  cluster: string;
  apiBaseUrl: string;
  billingApiBaseUrl: string;
}

export interface RealtimeConnections extends SubscriptionCounts {
  realtimeClient: Pusher;
  billingRealtimeClient: Pusher;
  /** Unsubscribes every billing channel, so that the next account gets none of them. */
  releaseBillingChannels(): void;
  /** Disconnects both and removes the main connection's watchers. The page never calls it. */
  close(): void;
}

const MAIN_ACTIVITY_TIMEOUT_MS = 30_000;
const MAIN_PONG_TIMEOUT_MS = 10_000;

/** The main connection's client: every channel object it hands out retries failed subscriptions. */
class RetryingPusher extends Pusher {
  subscribe(name: string): Channel {
    const channel = super.subscribe(name);
    attachSubscriptionRetry(this, channel);
    return channel;
  }
}

function connectionOptions(config: RealtimeConfig, authEndpoint: string, headers: AuthorizationHeaders): Options {
  return {
    cluster: config.cluster,
    wsHost: config.host,
    wsPort: config.port,
    wssPort: config.port,
    forceTLS: config.tls,
    enabledTransports: ["ws", "wss"],
    disableStats: true,
    channelAuthorization: { customHandler: channelAuthorizer(authEndpoint, headers) },
  };
}

/** Creates both connections; they open at once. */
export function createRealtimeConnections(config: RealtimeConfig): RealtimeConnections {
  const realtimeClient = new RetryingPusher(config.key, {
    ...connectionOptions(config, `${config.apiBaseUrl}/broadcasting/auth`, apiAuthorizationHeaders),
    activityTimeout: MAIN_ACTIVITY_TIMEOUT_MS,
    pongTimeout: MAIN_PONG_TIMEOUT_MS,
  });
  const billingRealtimeClient = new Pusher(
    config.key,
    connectionOptions(config, `${config.billingApiBaseUrl}/broadcasting/auth`, billingAuthorizationHeaders),
  );
  const stopWatching = watchConnection(realtimeClient);

  return {
    realtimeClient,
    billingRealtimeClient,
    ...countedSubscriptions(realtimeClient),
    releaseBillingChannels() {
      for (const channel of billingRealtimeClient.allChannels()) billingRealtimeClient.unsubscribe(channel.name);
    },
    close() {
      stopWatching();
      realtimeClient.disconnect();
      billingRealtimeClient.disconnect();
    },
  };
}
