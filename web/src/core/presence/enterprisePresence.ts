// The enterprise's presence snapshot: who is online and how, loaded when the enterprise
// is opened and again on every realtime connection, and sent to the page as
// "oxel:presence-snapshot" with the detail {members}.

import { useEffect, useState } from "react";
import type { OnlineUser } from "../enterprise/enterpriseContext";
import { apiClient } from "../http/clients";
import { apiPath } from "../http/apiPath";
import { realtimeClient } from "../realtime/realtimeClient";

export const PRESENCE_SNAPSHOT_EVENT = "oxel:presence-snapshot";

function textOrNull(value: unknown): string | null {
  return typeof value === "string" ? value : null;
}

export function readPresenceSnapshot(answer: unknown): OnlineUser[] {
  const users = (answer as { users?: unknown } | null)?.users;
  if (!Array.isArray(users)) return [];
  return users.flatMap((entry: Record<string, unknown> | null) => {
    const id = Number(entry?.user_id);
    if (!Number.isInteger(id)) return [];
    return [{ id, name: "", status: textOrNull(entry?.status), away_type: textOrNull(entry?.away_type) }];
  });
}

export function useEnterprisePresence(enterpriseId: number | null | undefined): OnlineUser[] {
  const [members, setMembers] = useState<OnlineUser[]>([]);
  useEffect(() => {
    if (!enterpriseId) return;
    let current = true;
    let latestRequest = 0;
    const load = () => {
      const request = ++latestRequest;
      apiClient
        .get(apiPath`/presence/enterprise/${enterpriseId}`)
        .then(({ data }) => {
          if (!current || request !== latestRequest) return;
          const snapshot = readPresenceSnapshot(data);
          setMembers(snapshot);
          window.dispatchEvent(new CustomEvent(PRESENCE_SNAPSHOT_EVENT, { detail: { members: snapshot } }));
        })
        .catch(() => undefined);
    };
    load();
    realtimeClient.connection.bind("connected", load);
    return () => {
      current = false;
      realtimeClient.connection.unbind("connected", load);
      setMembers([]);
    };
  }, [enterpriseId]);
  return members;
}
