import type { Channel } from "pusher-js";
import { afterEach, describe, expect, it, vi } from "vitest";
import { signIn as storeSession } from "../../test/session";
import { standInForThisFile, standInRealtimeSettings } from "../../test/standInProcess";
import { channelName } from "./channelName";
import { RECONNECTED_EVENT } from "./connectionWatch";
import { createRealtimeConnections, type RealtimeConnections } from "./connections";

const ENTERPRISE_UUID = "4f0c2a8e-1b2d-4c3e-9f4a-5b6c7d8e9f01";

const standIn = standInForThisFile();
let connections: RealtimeConnections | null = null;

function connect(): RealtimeConnections {
  connections = createRealtimeConnections(standInRealtimeSettings(standIn));
  return connections;
}

afterEach(() => {
  connections?.close();
  connections = null;
});

async function control<T>(path: string, body?: unknown): Promise<T> {
  const init =
    body === undefined
      ? {}
      : { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify(body) };
  const answer = await fetch(`${standIn.apiUrl}/__standin${path}`, init);
  return (await answer.json()) as T;
}

const channelsOnServer = () => control<{ channels: Record<string, unknown> }>("/realtime/channels").then((body) => body.channels);

function nextEvent(channel: Channel, event: string): Promise<unknown> {
  return new Promise((resolve) => {
    const once = (data: unknown) => {
      channel.unbind(event, once);
      resolve(data);
    };
    channel.bind(event, once);
  });
}

function signIn() {
  storeSession({ token: "fixture-token-ana" });
}

describe("the main connection", () => {
  it("authorises the user channel with the socket id, the channel name, the bearer token and the enterprise", async () => {
    signIn();
    window.history.replaceState(null, "", `/c/${ENTERPRISE_UUID}/e/7`);
    const { realtimeClient, subscribeChannel } = connect();
    const name = channelName("private-user.1");
    await nextEvent(subscribeChannel(name), "pusher:subscription_succeeded");

    const { requests } = await control<{ requests: { path: string; headers: Record<string, string>; body: unknown }[] }>(
      "/requests",
    );
    const [request] = requests.filter((seen) => seen.path === "/broadcasting/auth");
    expect(request.body).toEqual({ socket_id: realtimeClient.connection.socket_id, channel_name: name });
    expect(request.headers).toMatchObject({
      authorization: "Bearer fixture-token-ana",
      "content-type": "application/json",
      "x-enterprise-id": ENTERPRISE_UUID,
    });
    expect(await channelsOnServer()).toEqual({ [name]: { subscription_count: 1 } });
  });

  it("gets another user's channel refused", async () => {
    signIn();
    const { subscribeChannel } = connect();
    const refusal = await nextEvent(subscribeChannel(channelName("private-user.2")), "pusher:subscription_error");
    expect(refusal).toMatchObject({ type: "AuthError" });
    expect(await channelsOnServer()).toEqual({});
  });

  it("announces a reconnection once per dropped connection, never the first connection, and gets its channels back", async () => {
    signIn();
    const reconnections = vi.fn();
    window.addEventListener(RECONNECTED_EVENT, reconnections);
    try {
      const { realtimeClient, billingRealtimeClient, subscribeChannel } = connect();
      const channel = subscribeChannel(channelName("private-user.1"));
      await nextEvent(channel, "pusher:subscription_succeeded");
      expect(reconnections).not.toHaveBeenCalled();

      let cutBillingSocket: string | undefined;
      for (const drop of [1, 2]) {
        // The billing connection opens (and comes back) on its own time; until it sees the cut, it still says connected.
        await vi.waitFor(
          () => {
            expect(billingRealtimeClient.connection.state).toBe("connected");
            expect(billingRealtimeClient.connection.socket_id).not.toBe(cutBillingSocket);
          },
          { timeout: 10_000 },
        );
        cutBillingSocket = billingRealtimeClient.connection.socket_id;
        const back = nextEvent(channel, "pusher:subscription_succeeded");
        // Both connections of the page are cut.
        expect(await control("/realtime/drop", {})).toEqual({ dropped: 2 });
        await back;
        expect(realtimeClient.connection.state).toBe("connected");
        expect(reconnections).toHaveBeenCalledTimes(drop);
      }

      const event = nextEvent(channel, "user.profile.updated");
      await control("/realtime/events", { channel: channel.name, name: "user.profile.updated", data: { name: "Ana" } });
      expect(await event).toEqual({ name: "Ana" });
    } finally {
      window.removeEventListener(RECONNECTED_EVENT, reconnections);
    }
  });

  it("keeps a channel with two holders until the second lets go, and releases an uncounted one at once", async () => {
    signIn();
    const { subscribeChannel, unsubscribeChannel, realtimeClient } = connect();
    const name = channelName("private-user.1");
    const channel = subscribeChannel(name);
    subscribeChannel(name);
    await nextEvent(channel, "pusher:subscription_succeeded");

    unsubscribeChannel(name);
    expect(realtimeClient.channel(name)).toBe(channel);
    unsubscribeChannel(name);
    expect(realtimeClient.channel(name)).toBeUndefined();
    await vi.waitFor(async () => expect(await channelsOnServer()).toEqual({}), { timeout: 8_000 });

    const uncounted = realtimeClient.subscribe(name);
    await nextEvent(uncounted, "pusher:subscription_succeeded");
    unsubscribeChannel(name);
    expect(realtimeClient.channel(name)).toBeUndefined();
  });
});

describe("the billing connection", () => {
  it("subscribes the enterprise channel through the billing server and releases it at sign-out", async () => {
    signIn();
    const { billingRealtimeClient, releaseBillingChannels } = connect();
    const name = channelName("private-enterprise.3");
    await nextEvent(billingRealtimeClient.subscribe(name), "pusher:subscription_succeeded");
    const { requests } = await control<{ requests: { server: string; path: string }[] }>("/requests");
    expect(requests.map(({ server, path }) => `${server} ${path}`)).toEqual(["billing /broadcasting/auth"]);

    releaseBillingChannels();
    expect(billingRealtimeClient.allChannels()).toEqual([]);
    await vi.waitFor(async () => expect(await channelsOnServer()).toEqual({}), { timeout: 8_000 });
  });
});
