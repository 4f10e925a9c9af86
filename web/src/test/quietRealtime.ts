// A realtime client module that connects nowhere and binds no channel, for tests that mount
// providers subscribing to channels: `vi.mock(".../realtimeClient", () => import(".../quietRealtime"))`.
export const realtimeClient = { connection: { bind: () => undefined, unbind: () => undefined } };
export const useEnterpriseChannel = () => undefined;
export const useEnterpriseUserChannel = () => undefined;
export const useBillingEnterpriseChannel = () => undefined;
export const useUserChannel = () => undefined;
export const useEnvironmentChannel = () => undefined;
