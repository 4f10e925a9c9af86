import { createServer } from "node:http";
import { afterAll, afterEach, beforeAll, describe, expect, it } from "vitest";
import { RealtimeServer } from "./lib/realtime.mjs";
import { WebSocket } from "./lib/ws.mjs";
import { ANA_TOKEN, BRUNO_TOKEN, accounts, useStandIn } from "./support/standIn.mjs";

const KEY = "standin-app-key";

const standIn = useStandIn({
  fixtures: ["default", accounts({ id: 2, name: "Bruno Lima", email: "bruno@example.com", token: BRUNO_TOKEN })],
});
const openSockets = new Set();

afterEach(() => {
  for (const socket of openSockets) socket.terminate();
  openSockets.clear();
});

/** A protocol client over a raw WebSocket: frames in arrival order, each one awaited by `next`. */
function openClient(url) {
  const socket = new WebSocket(url);
  openSockets.add(socket);
  const frames = [];
  const waiting = [];
  const deliver = (frame) => {
    const index = waiting.findIndex((waiter) => waiter.matches(frame));
    if (index === -1) frames.push(frame);
    else waiting.splice(index, 1)[0].resolve(frame);
  };
  socket.on("message", (raw) => {
    const frame = JSON.parse(raw.toString());
    deliver({ ...frame, data: typeof frame.data === "string" ? JSON.parse(frame.data) : frame.data });
  });
  socket.on("close", (code) => deliver({ event: "closed", code }));
  socket.on("error", () => undefined); // a refused handshake; the tests look at the response or the close
  return {
    socket,
    /** The first frame (already received or still to come) with this event name. */
    next(event) {
      const index = frames.findIndex((frame) => frame.event === event);
      if (index !== -1) return Promise.resolve(frames.splice(index, 1)[0]);
      return new Promise((resolve) => waiting.push({ matches: (frame) => frame.event === event, resolve }));
    },
    received: (event) => frames.filter((frame) => frame.event === event),
    send(event, data) {
      socket.send(JSON.stringify({ event, data }));
    },
    sendRaw(raw, options) {
      socket.send(raw, options);
    },
  };
}

async function connect(url = `ws://127.0.0.1:${standIn.service.apiPort}/app/${KEY}?protocol=7`) {
  const client = openClient(url);
  const established = await client.next("pusher:connection_established");
  return { ...client, socketId: established.data.socket_id };
}

const authorisation = (body, { token = ANA_TOKEN, server = "api" } = {}) =>
  standIn.call("POST", "/broadcasting/auth", { body, token, server });

async function authorise(client, channel, options) {
  const answer = await authorisation({ socket_id: client.socketId, channel_name: channel }, options);
  expect(answer.status).toBe(200);
  return answer.body;
}

async function subscribe(client, channel, options) {
  client.send("pusher:subscribe", { channel, ...(await authorise(client, channel, options)) });
  return client.next("pusher_internal:subscription_succeeded");
}

const publish = (body) => standIn.control("POST", "/realtime/events", body);
const occupiedChannels = async () => (await standIn.control("GET", "/realtime/channels")).body;

describe("connection", () => {
  it("establishes a connection with a socket id and the activity time-out, and answers pings", async () => {
    const client = await connect();
    expect(client.socketId).toMatch(/^\d+\.\d+$/);
    client.send("pusher:ping", {});
    expect(await client.next("pusher:pong")).toEqual({ event: "pusher:pong", data: {} });
  });

  it.each([
    ["an unknown app key", `/app/other-key?protocol=7`, 4001],
    ["no protocol version", `/app/${KEY}`, 4007],
  ])("refuses %s with the protocol's error and close code", async (_case, path, code) => {
    const client = openClient(`ws://127.0.0.1:${standIn.service.apiPort}${path}`);
    expect((await client.next("pusher:error")).data.code).toBe(code);
    expect((await client.next("closed")).code).toBe(code);
  });

  it("answers a WebSocket upgrade outside /app/<key> with 404", async () => {
    const client = openClient(`ws://127.0.0.1:${standIn.service.apiPort}/api/auth`);
    const failure = await new Promise((resolve) => client.socket.on("unexpected-response", (_request, response) => resolve(response)));
    expect(failure.statusCode).toBe(404);
  });
});

describe("subscriptions and events", () => {
  it("delivers a published event to the channel's subscribers, except the sender's socket, until they unsubscribe", async () => {
    const [first, second] = [await connect(), await connect()];
    const channel = "private-dev.user.1";
    await subscribe(first, channel);
    await subscribe(second, channel);
    expect(await occupiedChannels()).toEqual({ channels: { [channel]: { subscription_count: 2 } } });

    const sent = await publish({ channel, name: ".card.deleted", data: { card_id: 9 }, socket_id: second.socketId });
    expect(sent.body).toEqual({ sent: 1 });
    expect(await first.next(".card.deleted")).toEqual({ event: ".card.deleted", channel, data: { card_id: 9 } });

    first.send("pusher:unsubscribe", { channel });
    first.send("pusher:ping", {});
    await first.next("pusher:pong");
    await publish({ channels: [channel], name: "user.profile.updated", data: { name: "Ana" } });
    await second.next("user.profile.updated");
    expect(first.received("user.profile.updated")).toEqual([]);
  });

  it("refuses a subscription whose signature is not for this socket", async () => {
    const [owner, other] = [await connect(), await connect()];
    const auth = await authorise(owner, "private-dev.user.1");
    other.send("pusher:subscribe", { channel: "private-dev.user.1", ...auth });
    const refused = await other.next("pusher:subscription_error");
    expect(refused).toMatchObject({ channel: "private-dev.user.1", data: { type: "AuthError", status: 401 } });

    other.send("pusher:subscribe", { channel: "private-dev.user.1" });
    expect((await other.next("pusher:subscription_error")).data.type).toBe("AuthError");
  });

  it("announces presence members once per user, and their leaving when their last connection goes", async () => {
    const channel = "presence-dev.enterprise.3.note.8";
    const ana = await connect();
    const joined = await subscribe(ana, channel);
    expect(joined.data.presence).toEqual({ ids: ["1"], hash: { 1: { id: 1, name: "Ana Souza" } }, count: 1 });

    const [brunoOnPhone, brunoOnDesk] = [await connect(), await connect()];
    const brunoJoined = await subscribe(brunoOnPhone, channel, { token: BRUNO_TOKEN });
    expect(brunoJoined.data.presence.count).toBe(2);
    expect(await ana.next("pusher_internal:member_added")).toMatchObject({
      data: { user_id: "2", user_info: { name: "Bruno Lima" } },
    });
    await subscribe(brunoOnDesk, channel, { token: BRUNO_TOKEN });

    brunoOnPhone.socket.close();
    await brunoOnPhone.next("closed");
    brunoOnDesk.socket.close();
    expect(await ana.next("pusher_internal:member_removed")).toEqual({
      event: "pusher_internal:member_removed",
      channel,
      data: { user_id: "2" },
    });
    expect(ana.received("pusher_internal:member_added")).toEqual([]);
    expect(ana.received("pusher_internal:member_removed")).toEqual([]);
  });

  it("cuts every connection on request", async () => {
    const client = await connect();
    await subscribe(client, "private-dev.user.1");
    expect((await standIn.control("POST", "/realtime/drop", {})).body).toEqual({ dropped: 1 });
    await client.next("closed");
    expect(await occupiedChannels()).toEqual({ channels: {} });
  });

  it.each([
    ["no channel", {}],
    ["a list without names", { channels: [] }],
    ["an invalid channel name", { channel: "private user", name: "x" }],
    ["no event name", { channel: "private-dev.user.1" }],
    ["data over the size limit", { channel: "private-dev.user.1", name: "x", data: "x".repeat(70_000) }],
  ])("refuses to publish with %s", async (_case, body) => {
    expect([413, 422]).toContain((await publish(body)).status);
  });
});

describe("channel authorisation endpoints", () => {
  it.each([
    ["another user's channel", "api", { channel_name: "private-dev.user.2" }, ANA_TOKEN, 403],
    ["another user's enterprise channel", "api", { channel_name: "private-dev.enterprise.3.user.2" }, ANA_TOKEN, 403],
    ["no bearer token", "api", { channel_name: "private-dev.user.1" }, null, 401],
    ["an unknown token", "api", { channel_name: "private-dev.user.1" }, "nope", 401],
    ["a public channel", "api", { channel_name: "dev.user.1" }, ANA_TOKEN, 422],
    ["a malformed socket id", "api", { channel_name: "private-dev.user.1", socket_id: "x" }, ANA_TOKEN, 422],
    ["a user channel on billing", "billing", { channel_name: "private-dev.user.1" }, ANA_TOKEN, 403],
  ])("refuses %s", async (_case, server, fields, token, status) => {
    const answer = await authorisation({ socket_id: "1.2", ...fields }, { token, server });
    expect(answer.status).toBe(status);
  });

  it("authorises the enterprise channel on billing, signed for the asking socket", async () => {
    const client = await connect();
    await subscribe(client, "private-dev.enterprise.3", { server: "billing" });
  });
});

describe("malformed messages", () => {
  it.each([
    ["text that is not JSON", "not json"],
    ["a JSON array", "[1,2]"],
    ["an object without an event", JSON.stringify({ data: {} })],
    ["a subscription without a channel", JSON.stringify({ event: "pusher:subscribe", data: {} })],
    ["a subscription to an invalid name", JSON.stringify({ event: "pusher:subscribe", data: { channel: "a b" } })],
    ["an unknown event", JSON.stringify({ event: "pusher:nonsense", data: {} })],
    ["a client event", JSON.stringify({ event: "client-typing", channel: "private-dev.user.1", data: {} })],
  ])("answers %s with pusher:error and keeps the connection", async (_case, raw) => {
    const client = await connect();
    client.sendRaw(raw);
    expect((await client.next("pusher:error")).data).toMatchObject({ code: null, message: expect.any(String) });
    client.send("pusher:ping", {});
    await client.next("pusher:pong");
  });

  it("answers a binary frame with pusher:error", async () => {
    const client = await connect();
    client.sendRaw(Buffer.from([1, 2, 3]), { binary: true });
    expect((await client.next("pusher:error")).data.message).toMatch(/binary/i);
  });
});

describe("bounds", () => {
  let http;
  let realtime;
  let url;

  beforeAll(async () => {
    realtime = new RealtimeServer({ limits: { connections: 2, channelsPerConnection: 1, messageBytes: 1024 } });
    http = createServer((_request, response) => response.writeHead(404).end());
    http.on("upgrade", (request, socket, head) => realtime.handleUpgrade(request, socket, head));
    await new Promise((resolve) => http.listen(0, "127.0.0.1", resolve));
    url = `ws://127.0.0.1:${http.address().port}/app/${KEY}?protocol=7`;
  });

  afterAll(() => {
    realtime.close();
    http.closeAllConnections();
    return new Promise((resolve) => http.close(resolve));
  });

  it("refuses channels over the per-connection limit and closes a connection that sends an oversized frame", async () => {
    const client = await connect(url);
    client.send("pusher:subscribe", { channel: "dev.public.1" });
    await client.next("pusher_internal:subscription_succeeded");
    client.send("pusher:subscribe", { channel: "dev.public.2" });
    expect((await client.next("pusher:subscription_error")).data.type).toBe("LimitReached");

    client.sendRaw(JSON.stringify({ event: "pusher:ping", data: "x".repeat(2048) }));
    expect((await client.next("closed")).code).toBe(1009);
    await connect(url);
  });

  it("refuses connections over the limit with the over-capacity code", async () => {
    await connect(url);
    await connect(url);
    const third = openClient(url);
    expect((await third.next("pusher:error")).data.code).toBe(4100);
  });
});
