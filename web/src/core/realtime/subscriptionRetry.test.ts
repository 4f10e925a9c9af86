import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { attachSubscriptionRetry, type RetryChannel, type RetryClient } from "./subscriptionRetry";

/** A channel and a client with the protocol client's bookkeeping, and the times of every subscribe. */
function fakeClient() {
  const listeners = new Map<string, (() => void)[]>();
  const channel: RetryChannel & { emit(event: string): void } = {
    name: "private-prod.user.1",
    subscriptionPending: true,
    subscriptionCancelled: false,
    bind(event, callback) {
      listeners.set(event, [...(listeners.get(event) ?? []), callback]);
    },
    emit(event) {
      listeners.get(event)?.forEach((callback) => callback());
    },
  };
  const subscribedAt: number[] = [];
  let current: RetryChannel | undefined = channel;
  const client: RetryClient = {
    channel: () => current,
    subscribe: () => {
      subscribedAt.push(Date.now());
      channel.subscriptionPending = true;
    },
    unsubscribe: () => {
      current = undefined;
    },
  };
  return { channel, client, subscribedAt };
}

beforeEach(() => {
  vi.useFakeTimers({ now: 0 });
});

afterEach(() => vi.useRealTimers());

describe("subscription retry", () => {
  it("tries again after 2, 5, 15, 30, 60 and 60 seconds, and starts over after a success", async () => {
    const fake = fakeClient();
    attachSubscriptionRetry(fake.client, fake.channel);
    attachSubscriptionRetry(fake.client, fake.channel);

    const waits: number[] = [];
    for (let failure = 0; failure < 6; failure += 1) {
      const failedAt = Date.now();
      fake.channel.emit("pusher:subscription_error");
      await vi.advanceTimersToNextTimerAsync();
      waits.push((fake.subscribedAt.at(-1) ?? 0) - failedAt);
    }
    expect(waits).toEqual([2_000, 5_000, 15_000, 30_000, 60_000, 60_000]);
    expect(fake.subscribedAt).toHaveLength(6);

    fake.channel.emit("pusher:subscription_succeeded");
    const failedAt = Date.now();
    fake.channel.emit("pusher:subscription_error");
    await vi.advanceTimersToNextTimerAsync();
    expect(fake.subscribedAt.at(-1)).toBe(failedAt + 2_000);
  });

  it("clears the refused subscription's pending mark, so that the retry can subscribe", () => {
    const fake = fakeClient();
    attachSubscriptionRetry(fake.client, fake.channel);
    fake.channel.emit("pusher:subscription_error");
    expect(fake.channel.subscriptionPending).toBe(false);
  });

  it("does not try again a channel released before its retry", async () => {
    const fake = fakeClient();
    attachSubscriptionRetry(fake.client, fake.channel);
    fake.channel.emit("pusher:subscription_error");
    fake.client.unsubscribe(fake.channel.name);
    await vi.runAllTimersAsync();
    expect(fake.subscribedAt).toEqual([]);
  });

  it("drops a channel whose last holder let go while it was pending, instead of trying again", async () => {
    const fake = fakeClient();
    const unsubscribe = vi.spyOn(fake.client, "unsubscribe");
    attachSubscriptionRetry(fake.client, fake.channel);
    fake.channel.subscriptionCancelled = true;
    fake.channel.emit("pusher:subscription_error");
    await vi.runAllTimersAsync();
    expect(unsubscribe).toHaveBeenCalledWith("private-prod.user.1");
    expect(fake.subscribedAt).toEqual([]);
  });
});
