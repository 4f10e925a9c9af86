import { render } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { signIn } from "../../test/session";
import { standInForThisFile, standInRealtimeSettings } from "../../test/standInProcess";
import { channelName } from "./channelName";
import { createChannelHooks, findHandler, type ChannelHandlers, type ChannelHooks, type ChannelId } from "./channelHooks";
import { createRealtimeConnections, type RealtimeConnections } from "./connections";

const standIn = standInForThisFile();
let connections: RealtimeConnections;
let hooks: ChannelHooks;

beforeEach(() => {
  signIn({ token: "fixture-token-ana" });
  connections = createRealtimeConnections(standInRealtimeSettings(standIn));
  hooks = createChannelHooks(connections);
});

afterEach(() => connections.close());

async function control(path: string, body?: unknown): Promise<unknown> {
  const init =
    body === undefined
      ? {}
      : { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify(body) };
  return (await fetch(`${standIn.apiUrl}/__standin${path}`, init)).json();
}

async function channelsOnServer(): Promise<Record<string, unknown>> {
  return ((await control("/realtime/channels")) as { channels: Record<string, unknown> }).channels;
}

const publish = (channel: string, name: string, data: unknown = {}) => control("/realtime/events", { channel, name, data });

/** Waits until the server holds exactly these channels. */
function serverHolds(...names: string[]) {
  return vi.waitFor(async () => expect(Object.keys(await channelsOnServer()).sort()).toEqual([...names].sort()), { timeout: 8_000 });
}

/** Publishes a last event and waits for it, so that everything published before it has arrived. */
async function flush(channel: string, handlers: { "flush.marker": ReturnType<typeof vi.fn> }) {
  await publish(channel, "flush.marker");
  await vi.waitFor(() => expect(handlers["flush.marker"]).toHaveBeenCalled(), { timeout: 8_000 });
}

const ENVIRONMENT = channelName("private-enterprise.3.environment.8");
const ENTERPRISE = channelName("private-enterprise.3");

function Environment({ handlers }: { handlers: ChannelHandlers }) {
  hooks.useEnvironmentChannel(3, 8, handlers);
  return null;
}

function Enterprise({ handlers }: { handlers: ChannelHandlers }) {
  hooks.useEnterpriseChannel(3, handlers);
  return null;
}

describe("catch-all handler lookup", () => {
  const plain = () => undefined;
  const dotted = () => undefined;
  it.each([
    ["card.deleted", { "card.deleted": plain }, plain],
    [".card.deleted", { "card.deleted": plain }, plain],
    [".card.deleted", { ".card.deleted": dotted, "card.deleted": plain }, dotted],
    ["card.deleted", { ".card.deleted": dotted }, undefined],
    ["constructor", {}, undefined],
  ])("finds the handler of %s", (event, handlers, expected) => {
    expect(findHandler(handlers, event)).toBe(expected);
  });
});

describe("the channel hooks", () => {
  it("keep an environment channel held by two components until the second goes", async () => {
    const first = { "card.updated": vi.fn() };
    const second = { "card.updated": vi.fn() };
    const one = render(<Environment handlers={first} />);
    const two = render(<Environment handlers={second} />);
    await serverHolds(ENVIRONMENT);

    one.unmount();
    await publish(ENVIRONMENT, "card.updated", { card_id: 1 });
    await vi.waitFor(() => expect(second["card.updated"]).toHaveBeenCalledWith({ card_id: 1 }), { timeout: 8_000 });
    expect(first["card.updated"]).not.toHaveBeenCalled();

    two.unmount();
    await serverHolds();
  });

  it("deliver a dotted event to the plain name on catch-all channels, and only to the dotted name on exact-name ones", async () => {
    const environment = { "card.deleted": vi.fn(), "flush.marker": vi.fn() };
    const enterprise = { "card.deleted": vi.fn(), ".card.deleted": vi.fn(), "flush.marker": vi.fn() };
    render(
      <>
        <Environment handlers={environment} />
        <Enterprise handlers={enterprise} />
      </>,
    );
    await serverHolds(ENVIRONMENT, ENTERPRISE);

    await publish(ENVIRONMENT, ".card.deleted", { card_id: 4 });
    await publish(ENTERPRISE, ".card.deleted", { card_id: 4 });
    await flush(ENVIRONMENT, environment);
    await flush(ENTERPRISE, enterprise);
    expect(environment["card.deleted"]).toHaveBeenCalledWith({ card_id: 4 });
    expect(enterprise[".card.deleted"]).toHaveBeenCalledWith({ card_id: 4 });
    expect(enterprise["card.deleted"]).not.toHaveBeenCalled();
  });

  it("call the newest handler map without subscribing again", async () => {
    const before = { "note.updated": vi.fn() };
    const after = { "note.updated": vi.fn() };
    const view = render(<Enterprise handlers={before} />);
    await serverHolds(ENTERPRISE);
    view.rerender(<Enterprise handlers={after} />);

    await publish(ENTERPRISE, "note.updated", { id: 2 });
    await vi.waitFor(() => expect(after["note.updated"]).toHaveBeenCalledWith({ id: 2 }), { timeout: 8_000 });
    expect(before["note.updated"]).not.toHaveBeenCalled();
    const { requests } = (await control("/requests")) as { requests: { path: string }[] };
    expect(requests.filter((request) => request.path === "/broadcasting/auth")).toHaveLength(1);
  });

  it("log a throwing environment handler and keep the channel working", async () => {
    const errors = vi.spyOn(console, "error").mockImplementation(() => undefined);
    const failure = new Error("bad card");
    const handlers = {
      "card.updated": vi.fn().mockImplementationOnce(() => {
        throw failure;
      }),
    };
    render(<Environment handlers={handlers} />);
    await serverHolds(ENVIRONMENT);

    await publish(ENVIRONMENT, ".card.updated", { card_id: 1 });
    await publish(ENVIRONMENT, "card.updated", { card_id: 2 });
    await vi.waitFor(() => expect(handlers["card.updated"]).toHaveBeenCalledTimes(2), { timeout: 8_000 });
    expect(errors).toHaveBeenCalledWith("[EnvironmentWS] handler threw for event=.card.updated", failure);
  });

  it("leave the billing channel subscribed when they unbind it", async () => {
    const handlers = { "payment.received": vi.fn() };
    function Billing() {
      hooks.useBillingEnterpriseChannel(3, handlers);
      return null;
    }
    const view = render(<Billing />);
    await serverHolds(ENTERPRISE);
    view.unmount();

    await publish(ENTERPRISE, "payment.received", { amount: 100 });
    await serverHolds(ENTERPRISE);
    expect(connections.billingRealtimeClient.channel(ENTERPRISE)?.subscribed).toBe(true);
    expect(handlers["payment.received"]).not.toHaveBeenCalled();
  });

  it.each<[string, ChannelId]>([
    ["missing", undefined],
    ["null", null],
    ["empty", ""],
    ["zero", 0],
    ["not a decimal number", "7.session.1"],
  ])("subscribe nothing while an id is %s", (_case, id) => {
    function User() {
      hooks.useUserChannel(id, {});
      hooks.useEnvironmentChannel(3, id, {});
      return null;
    }
    render(<User />);
    expect(connections.realtimeClient.allChannels()).toEqual([]);
  });

  it("release the old channel and subscribe the new one when an id changes", async () => {
    function EnvironmentById({ id }: { id: number }) {
      hooks.useEnvironmentChannel(3, id, {});
      return null;
    }
    const view = render(<EnvironmentById id={8} />);
    await serverHolds(ENVIRONMENT);
    view.rerender(<EnvironmentById id={9} />);
    await serverHolds(channelName("private-enterprise.3.environment.9"));
  });
});
