// Signatures of private and presence channel subscriptions, as the realtime protocol
// defines them: "<key>:" followed by the hex HMAC-SHA256, under the app secret, of
// "<socket id>:<channel name>" (and ":<channel data>" for presence channels).

import { createHmac, timingSafeEqual } from "node:crypto";

function stringToSign(socketId, channelName, channelData) {
  return channelData === undefined ? `${socketId}:${channelName}` : `${socketId}:${channelName}:${channelData}`;
}

export function signSubscription({ key, secret }, socketId, channelName, channelData) {
  const digest = createHmac("sha256", secret).update(stringToSign(socketId, channelName, channelData)).digest("hex");
  return `${key}:${digest}`;
}

/** True when `auth` is the signature of this subscription. */
export function verifySubscription(app, auth, socketId, channelName, channelData) {
  if (typeof auth !== "string") return false;
  const expected = Buffer.from(signSubscription(app, socketId, channelName, channelData));
  const given = Buffer.from(auth);
  return given.length === expected.length && timingSafeEqual(given, expected);
}
