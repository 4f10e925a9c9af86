// The deployment's stage word, part of every channel name: "dev" when the API server is
// on this machine or on a development host (first label ending in "-d"), else "prod".

import { settings } from "../settings";

export type RealtimeStage = "dev" | "prod";

const LOOPBACK_HOSTS = new Set(["localhost", "127.0.0.1", "[::1]", "::1"]);

/** The host name of an address; the whole address when it cannot be parsed. */
function hostNameOf(address: string): string {
  try {
    return new URL(address).hostname;
  } catch {
    return address;
  }
}

export function stageOf(apiBaseUrl: string): RealtimeStage {
  const host = hostNameOf(apiBaseUrl);
  if (LOOPBACK_HOSTS.has(host)) return "dev";
  return host.split(".")[0].endsWith("-d") ? "dev" : "prod";
}

export const realtimeStage: RealtimeStage = stageOf(settings.api_base_url);
