// Channel authorisation of the realtime connections: the protocol client hands over the
// socket id and the channel name, the server's "/broadcasting/auth" answers the
// signature. The answer's body goes to the protocol client whatever its status (a
// refusal then fails the subscription on the realtime server); only a request that gets
// no readable answer is an error.

import type { ChannelAuthorizationCallback, ChannelAuthorizationHandler } from "pusher-js";
import { isHeaderSafe } from "../http/headerValue";
import { resolveTabScope } from "../http/tabScope";
import { readStoredToken } from "../session/storedSession";

export type AuthorizationHeaders = () => Record<string, string>;

function baseHeaders(): Record<string, string> {
  const headers: Record<string, string> = { "Content-Type": "application/json" };
  const token = readStoredToken();
  if (token) headers.Authorization = `Bearer ${token}`;
  return headers;
}

/** The API server's: the bearer token and the tab's enterprise (from the address, else the stored selection). */
export function apiAuthorizationHeaders(): Record<string, string> {
  const headers = baseHeaders();
  const { enterpriseUuid } = resolveTabScope();
  if (enterpriseUuid && isHeaderSafe(enterpriseUuid)) headers["X-Enterprise-Id"] = enterpriseUuid;
  return headers;
}

/** The billing server's: the bearer token only. */
export const billingAuthorizationHeaders: AuthorizationHeaders = baseHeaders;

type AuthorizationData = Parameters<ChannelAuthorizationCallback>[1];

function asError(reason: unknown): Error {
  return reason instanceof Error ? reason : new Error(String(reason));
}

export function channelAuthorizer(endpoint: string, headers: AuthorizationHeaders): ChannelAuthorizationHandler {
  return ({ socketId, channelName }, callback) => {
    fetch(endpoint, {
      method: "POST",
      headers: headers(),
      body: JSON.stringify({ socket_id: socketId, channel_name: channelName }),
    })
      .then((response) => response.json() as Promise<AuthorizationData>)
      .then(
        (answer) => callback(null, answer),
        (reason: unknown) => callback(asError(reason), null),
      );
  };
}
