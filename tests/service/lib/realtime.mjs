// The realtime server: the Pusher protocol (versions 5 to 7) over WebSocket, on the
// stand-in's HTTP port under /app/<key>. Connections get a socket id, subscribe and
// unsubscribe channels (private and presence ones with the signature the channel
// authorisation endpoints give), answer pings and receive what `publish` sends.
// Connections, channels per connection and message sizes are bounded; a malformed
// message is answered with "pusher:error" and the connection stays open.

import { randomBytes, randomInt } from "node:crypto";
import { verifySubscription } from "./channelSignature.mjs";
import { WebSocket, WebSocketServer } from "./ws.mjs";

export const REALTIME_APP_KEY = "standin-app-key";

export const REALTIME_LIMITS = Object.freeze({
  connections: 200,
  channelsPerConnection: 100,
  messageBytes: 64 * 1024,
});

const ACTIVITY_TIMEOUT_S = 120;
const PROTOCOL_VERSIONS = new Set(["5", "6", "7"]);
const APP_PATH = /^\/app\/([^/]+)$/;
const CHANNEL_NAME = /^[A-Za-z0-9_\-=@,.;]{1,164}$/;

// Close codes of the protocol.
const UNKNOWN_APP = 4001;
const UNSUPPORTED_PROTOCOL = 4007;
const OVER_CAPACITY = 4100;

export function isChannelName(value) {
  return typeof value === "string" && CHANNEL_NAME.test(value);
}

const isPresence = (channel) => channel.startsWith("presence-");
const needsSignature = (channel) => channel.startsWith("private-") || isPresence(channel);

function isRecord(value) {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

/** A message's data: an object as sent, or the object a JSON text holds. */
function dataObject(data) {
  if (isRecord(data)) return data;
  if (typeof data !== "string") return null;
  try {
    const parsed = JSON.parse(data);
    return isRecord(parsed) ? parsed : null;
  } catch {
    return null;
  }
}

/** The member a presence subscription's channel data names, or null. */
function presenceMember(channelData) {
  const data = dataObject(channelData);
  const userId = data?.user_id;
  if (typeof userId !== "string" && typeof userId !== "number") return null;
  if (String(userId) === "") return null;
  return { user_id: String(userId), user_info: data.user_info ?? null };
}

function requestUrl(request) {
  try {
    return new URL(request.url, "http://stand-in");
  } catch {
    return null;
  }
}

export class RealtimeServer {
  /** Key and secret of the app; the secret lives only as long as this server. */
  app;
  #limits;
  #sockets;
  #connections = new Map(); // socket id → { socket, socketId, channels: Set of names }
  #channels = new Map(); // channel name → Map of socket id → presence member or null

  constructor({ key = REALTIME_APP_KEY, limits = REALTIME_LIMITS } = {}) {
    this.app = Object.freeze({ key, secret: randomBytes(32).toString("hex") });
    this.#limits = limits;
    this.#sockets = new WebSocketServer({ noServer: true, maxPayload: limits.messageBytes, clientTracking: false });
  }

  /** The HTTP server's "upgrade" handler: connections to /app/<key>, anything else refused. */
  handleUpgrade(request, socket, head) {
    socket.on("error", () => socket.destroy()); // a client gone mid-handshake
    const url = requestUrl(request);
    const path = url ? APP_PATH.exec(url.pathname) : null;
    if (!path) {
      socket.end("HTTP/1.1 404 Not Found\r\nConnection: close\r\n\r\n");
      return;
    }
    this.#sockets.handleUpgrade(request, socket, head, (webSocket) =>
      this.#accept(webSocket, path[1], url.searchParams.get("protocol")),
    );
  }

  /**
   * Sends an event to every connection subscribed to the channels, except the one with
   * `socketId`. Answers the number of messages sent.
   */
  publish({ channels, name, data, socketId = null }) {
    const text = typeof data === "string" ? data : JSON.stringify(data ?? {});
    let sent = 0;
    for (const channel of new Set(channels)) {
      for (const subscriber of this.#channels.get(channel)?.keys() ?? []) {
        if (subscriber === socketId) continue;
        this.#send(this.#connections.get(subscriber), { event: name, channel, data: text });
        sent += 1;
      }
    }
    return sent;
  }

  /** The occupied channels with their subscription counts (and user counts of presence channels). */
  channelsInfo() {
    return Object.fromEntries(
      [...this.#channels].map(([name, subscribers]) => [
        name,
        isPresence(name)
          ? { subscription_count: subscribers.size, user_count: this.#presenceHash(name).count }
          : { subscription_count: subscribers.size },
      ]),
    );
  }

  /** Cuts every connection at once, as a lost network does. Answers how many there were. */
  dropConnections() {
    const connections = [...this.#connections.values()];
    for (const connection of connections) {
      this.#forget(connection);
      connection.socket.terminate();
    }
    return connections.length;
  }

  close() {
    this.dropConnections();
    this.#sockets.close();
  }

  #accept(socket, key, protocol) {
    socket.on("error", () => undefined); // oversized or broken frames: ws closes the socket itself
    if (key !== this.app.key) return this.#refuse(socket, UNKNOWN_APP, "Unknown app key");
    if (!PROTOCOL_VERSIONS.has(protocol ?? "")) {
      return this.#refuse(socket, UNSUPPORTED_PROTOCOL, "Unsupported protocol version");
    }
    if (this.#connections.size >= this.#limits.connections) {
      return this.#refuse(socket, OVER_CAPACITY, "Over capacity");
    }
    const connection = { socket, socketId: this.#newSocketId(), channels: new Set() };
    this.#connections.set(connection.socketId, connection);
    socket.on("message", (raw, isBinary) => this.#receive(connection, raw, isBinary));
    socket.on("close", () => this.#forget(connection));
    this.#send(connection, {
      event: "pusher:connection_established",
      data: JSON.stringify({ socket_id: connection.socketId, activity_timeout: ACTIVITY_TIMEOUT_S }),
    });
  }

  #refuse(socket, code, message) {
    socket.send(JSON.stringify({ event: "pusher:error", data: { code, message } }));
    socket.close(code, message);
  }

  #newSocketId() {
    let id;
    do id = `${randomInt(1, 2 ** 31)}.${randomInt(1, 2 ** 31)}`;
    while (this.#connections.has(id));
    return id;
  }

  #receive(connection, raw, isBinary) {
    if (isBinary) return this.#error(connection, "Binary messages are not supported");
    let message;
    try {
      message = JSON.parse(raw.toString("utf8"));
    } catch {
      return this.#error(connection, "Malformed message: not JSON");
    }
    if (!isRecord(message) || typeof message.event !== "string") {
      return this.#error(connection, "Malformed message: no event name");
    }
    switch (message.event) {
      case "pusher:ping":
        return this.#send(connection, { event: "pusher:pong", data: "{}" });
      case "pusher:pong":
        return undefined;
      case "pusher:subscribe":
        return this.#subscribe(connection, dataObject(message.data));
      case "pusher:unsubscribe":
        return this.#unsubscribe(connection, dataObject(message.data)?.channel);
      default:
        return this.#error(
          connection,
          message.event.startsWith("client-") ? "Client events are not enabled" : "Unknown event",
        );
    }
  }

  #subscribe(connection, data) {
    const channel = data?.channel;
    if (!isChannelName(channel)) return this.#error(connection, "Malformed subscription: invalid channel name");
    if (connection.channels.has(channel)) return this.#subscribed(connection, channel);
    if (connection.channels.size >= this.#limits.channelsPerConnection) {
      return this.#subscriptionError(connection, channel, "LimitReached", "Too many channels on this connection");
    }
    let member = null;
    if (needsSignature(channel)) {
      const channelData = isPresence(channel) ? data.channel_data : undefined;
      if (isPresence(channel) && typeof channelData !== "string") {
        return this.#subscriptionError(connection, channel, "AuthError", "Presence channels need channel data");
      }
      if (!verifySubscription(this.app, data.auth, connection.socketId, channel, channelData)) {
        return this.#subscriptionError(connection, channel, "AuthError", "Invalid signature", 401);
      }
      if (isPresence(channel)) {
        member = presenceMember(channelData);
        if (!member) return this.#subscriptionError(connection, channel, "AuthError", "Invalid channel data");
      }
    }

    const isNewMember = member !== null && !this.#hasMember(channel, member.user_id);
    if (!this.#channels.has(channel)) this.#channels.set(channel, new Map());
    this.#channels.get(channel).set(connection.socketId, member);
    connection.channels.add(channel);
    this.#subscribed(connection, channel);
    if (isNewMember) {
      this.#sendToOthers(connection, channel, "pusher_internal:member_added", member);
    }
  }

  #subscribed(connection, channel) {
    const data = isPresence(channel) ? { presence: this.#presenceHash(channel) } : {};
    this.#send(connection, { event: "pusher_internal:subscription_succeeded", channel, data: JSON.stringify(data) });
  }

  #unsubscribe(connection, channel) {
    if (typeof channel !== "string" || !connection.channels.has(channel)) return;
    connection.channels.delete(channel);
    const subscribers = this.#channels.get(channel);
    const member = subscribers.get(connection.socketId);
    subscribers.delete(connection.socketId);
    if (subscribers.size === 0) this.#channels.delete(channel);
    if (member && !this.#hasMember(channel, member.user_id)) {
      this.#sendToOthers(connection, channel, "pusher_internal:member_removed", { user_id: member.user_id });
    }
  }

  #forget(connection) {
    if (this.#connections.get(connection.socketId) !== connection) return;
    for (const channel of [...connection.channels]) this.#unsubscribe(connection, channel);
    this.#connections.delete(connection.socketId);
  }

  #hasMember(channel, userId) {
    for (const member of this.#channels.get(channel)?.values() ?? []) {
      if (member?.user_id === userId) return true;
    }
    return false;
  }

  #presenceHash(channel) {
    const hash = {};
    for (const member of this.#channels.get(channel)?.values() ?? []) {
      if (member) hash[member.user_id] = member.user_info;
    }
    const ids = Object.keys(hash);
    return { ids, hash, count: ids.length };
  }

  #sendToOthers(connection, channel, event, data) {
    for (const subscriber of this.#channels.get(channel)?.keys() ?? []) {
      if (subscriber === connection.socketId) continue;
      this.#send(this.#connections.get(subscriber), { event, channel, data: JSON.stringify(data) });
    }
  }

  #subscriptionError(connection, channel, type, error, status) {
    const data = status === undefined ? { type, error } : { type, error, status };
    this.#send(connection, { event: "pusher:subscription_error", channel, data: JSON.stringify(data) });
  }

  #error(connection, message) {
    this.#send(connection, { event: "pusher:error", data: { code: null, message } });
  }

  #send(connection, message) {
    if (connection?.socket.readyState === WebSocket.OPEN) connection.socket.send(JSON.stringify(message));
  }
}
