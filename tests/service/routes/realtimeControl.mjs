// Test control of the realtime server: publish events to channels, see which channels
// are occupied, and cut every connection.

import { HttpError } from "../lib/http.mjs";
import { REALTIME_LIMITS, isChannelName } from "../lib/realtime.mjs";

const MAX_CHANNELS_PER_EVENT = 100;
const MAX_EVENT_NAME = 200;

/** {name, channels: [..] or channel, data, socket_id?} as the realtime server's publish takes it. */
function readEvent(body) {
  const channels = Array.isArray(body?.channels) ? body.channels : [body?.channel];
  if (channels.length === 0 || channels.length > MAX_CHANNELS_PER_EVENT || !channels.every(isChannelName)) {
    throw new HttpError(422, { message: `channel or channels: 1 to ${MAX_CHANNELS_PER_EVENT} channel names` });
  }
  const name = body.name;
  if (typeof name !== "string" || name === "" || name.length > MAX_EVENT_NAME) {
    throw new HttpError(422, { message: "name: the event's name" });
  }
  const data = typeof body.data === "string" ? body.data : JSON.stringify(body.data ?? {});
  if (Buffer.byteLength(data) > REALTIME_LIMITS.messageBytes) throw new HttpError(413, { message: "data: too large" });
  const socketId = typeof body.socket_id === "string" ? body.socket_id : null;
  return { channels, name, data, socketId };
}

export function realtimeControlRoutes(router) {
  router.post("/realtime/events", ({ realtime, body }) => {
    const sent = realtime.publish(readEvent(body));
    return { status: 200, body: { sent } };
  });

  router.get("/realtime/channels", ({ realtime }) => ({ status: 200, body: { channels: realtime.channelsInfo() } }));

  router.post("/realtime/drop", ({ realtime }) => ({ status: 200, body: { dropped: realtime.dropConnections() } }));
}
