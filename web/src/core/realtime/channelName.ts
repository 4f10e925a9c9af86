// Channel names carry the stage word after their kind's prefix: "private-user.7" is
// subscribed as "private-prod.user.7". Names that already carry it stay as they are.

import { realtimeStage } from "./stage";

const PREFIXES = ["private-", "presence-"] as const;

export function withStage(name: string, stage: string): string {
  const staged = `${stage}.`;
  for (const prefix of PREFIXES) {
    if (!name.startsWith(prefix)) continue;
    const rest = name.slice(prefix.length);
    return rest.startsWith(staged) ? name : `${prefix}${staged}${rest}`;
  }
  return name.startsWith(staged) ? name : `${staged}${name}`;
}

/** The name with this deployment's stage word; every subscriber passes its names through it. */
export function channelName(name: string): string {
  return withStage(name, realtimeStage);
}
