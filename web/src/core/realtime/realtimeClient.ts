// The page's realtime connections, created and opened when this module loads, and the
// channel hooks bound to them. Neither connection is closed by the page, not even at
// sign-out; the billing channels are released then.

import { setSocketIdReader } from "../realtimeSocketId";
import { settings } from "../settings";
import { createChannelHooks } from "./channelHooks";
import { createRealtimeConnections } from "./connections";
import { setRealtimeSignOutRelease } from "./signOutRelease";

const connections = createRealtimeConnections({
  key: settings.realtime_app_key,
  host: settings.realtime_host,
  port: settings.realtime_port,
  tls: settings.realtime_tls,
  cluster: settings.realtime_cluster,
  apiBaseUrl: settings.api_base_url,
  billingApiBaseUrl: settings.billing_api_base_url,
});

export const { realtimeClient, billingRealtimeClient, subscribeChannel, unsubscribeChannel } = connections;

// The socket id goes with API requests while the connection has one.
setSocketIdReader(() =>
  realtimeClient.connection.state === "connected" ? realtimeClient.connection.socket_id : null,
);
setRealtimeSignOutRelease(() => connections.releaseBillingChannels());

export const {
  useUserChannel,
  useUserSessionChannel,
  useEnterpriseChannel,
  useEnterpriseUserChannel,
  useEnvironmentChannel,
  useBillingEnterpriseChannel,
} = createChannelHooks(connections);
