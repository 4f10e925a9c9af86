// Channel authorisation of the API server and of the billing server: POST
// /broadcasting/auth with {socket_id, channel_name} from a signed-in user answers the
// signature the realtime server checks ({auth}, plus {channel_data} for presence
// channels). A channel that names a user (".user.<id>") is only for that user; the
// billing server authorises enterprise channels only.

import { signSubscription } from "../lib/channelSignature.mjs";
import { HttpError, bearerToken } from "../lib/http.mjs";
import { isChannelName } from "../lib/realtime.mjs";
import { userForToken } from "../lib/state.mjs";

const SOCKET_ID = /^\d+\.\d+$/;
const SIGNED_CHANNEL = /^(private|presence)-(.+)$/;
const BILLING_CHANNEL = /^private-[a-z]+\.enterprise\.\d+$/;

/** False when the channel names a user other than this one. */
function namesOnlyUser(channelName, user) {
  const segments = channelName.split(".");
  return segments.every((segment, index) => segment !== "user" || segments[index + 1] === String(user.id));
}

function authorise(isAllowed) {
  return ({ state, realtime, headers, body }) => {
    const user = userForToken(state, bearerToken(headers));
    if (!user) throw new HttpError(401, { message: "Unauthenticated." });
    const socketId = body?.socket_id;
    const channelName = body?.channel_name;
    if (typeof socketId !== "string" || !SOCKET_ID.test(socketId)) {
      throw new HttpError(422, { message: "A socket_id is required." });
    }
    const signed = isChannelName(channelName) ? SIGNED_CHANNEL.exec(channelName) : null;
    if (!signed) throw new HttpError(422, { message: "A private or presence channel_name is required." });
    if (!isAllowed(channelName, user)) throw new HttpError(403, { message: "This action is unauthorized." });

    if (signed[1] === "private") {
      return { status: 200, body: { auth: signSubscription(realtime.app, socketId, channelName) } };
    }
    const channelData = JSON.stringify({ user_id: user.id, user_info: { id: user.id, name: user.name ?? null } });
    return {
      status: 200,
      body: { auth: signSubscription(realtime.app, socketId, channelName, channelData), channel_data: channelData },
    };
  };
}

export function apiBroadcastingRoutes(router) {
  router.post("/broadcasting/auth", authorise(namesOnlyUser));
}

export function billingBroadcastingRoutes(router) {
  router.post("/broadcasting/auth", authorise((channelName) => BILLING_CHANNEL.test(channelName)));
}
