// Failed subscriptions of the main connection are tried again after 2, 5, 15 and 30
// seconds and then every minute, without end; a success starts the schedule over.

export const SUBSCRIPTION_RETRY_DELAYS_MS = [2_000, 5_000, 15_000, 30_000, 60_000] as const;

/** The wait before the next attempt after `failures` consecutive failures. */
export function retryDelay(failures: number): number {
  return SUBSCRIPTION_RETRY_DELAYS_MS[Math.min(failures, SUBSCRIPTION_RETRY_DELAYS_MS.length - 1)];
}

/** The parts of a protocol channel the retry uses. */
export interface RetryChannel {
  name: string;
  subscriptionPending: boolean;
  subscriptionCancelled: boolean;
  bind(event: string, callback: () => void): unknown;
}

/** The parts of the protocol client the retry uses. */
export interface RetryClient {
  channel(name: string): RetryChannel | undefined;
  subscribe(name: string): unknown;
  unsubscribe(name: string): void;
}

const withRetry = new WeakSet<RetryChannel>();

/** Gives the channel object its retry rule; a channel object gets it once. */
export function attachSubscriptionRetry(client: RetryClient, channel: RetryChannel): void {
  if (withRetry.has(channel)) return;
  withRetry.add(channel);
  let failures = 0;

  channel.bind("pusher:subscription_succeeded", () => {
    failures = 0;
  });

  channel.bind("pusher:subscription_error", () => {
    const delay = retryDelay(failures);
    failures += 1;
    // The protocol client keeps a subscription that the server refused pending, which
    // would make it ignore the next subscribe.
    channel.subscriptionPending = false;
    if (channel.subscriptionCancelled) {
      // Its last holder let go while it was pending: drop it instead of trying again.
      client.unsubscribe(channel.name);
      return;
    }
    setTimeout(() => {
      // Released meanwhile, or replaced by a new subscription with its own schedule.
      if (client.channel(channel.name) === channel) client.subscribe(channel.name);
    }, delay);
  });
}
