// The enterprise's presence snapshot: who is online and how, loaded when the enterprise
// is opened and sent to the page as "oxel:presence-snapshot".

import { useEffect, useState } from "react";
import type { OnlineUser } from "../enterprise/enterpriseContext";
import { apiClient } from "../http/clients";
import { apiPath } from "../http/apiPath";

export const PRESENCE_SNAPSHOT_EVENT = "oxel:presence-snapshot";

function textOrNull(value: unknown): string | null {
  return typeof value === "string" ? value : null;
}

export function readPresenceSnapshot(answer: unknown): OnlineUser[] {
  const users = (answer as { users?: unknown } | null)?.users;
  if (!Array.isArray(users)) return [];
  return users.map((entry: Record<string, unknown>) => ({
    user_id: Number(entry.user_id),
    status: textOrNull(entry.status),
    away_type: textOrNull(entry.away_type),
  }));
}

export function useEnterprisePresence(enterpriseId: number | null | undefined): OnlineUser[] {
  const [members, setMembers] = useState<OnlineUser[]>([]);
  useEffect(() => {
    if (!enterpriseId) return;
    let current = true;
    apiClient
      .get(apiPath`/presence/enterprise/${enterpriseId}`)
      .then(({ data }) => {
        if (!current) return;
        const snapshot = readPresenceSnapshot(data);
        setMembers(snapshot);
        window.dispatchEvent(new CustomEvent(PRESENCE_SNAPSHOT_EVENT, { detail: snapshot }));
      })
      .catch(() => undefined);
    return () => {
      current = false;
      setMembers([]);
    };
  }, [enterpriseId]);
  return members;
}
