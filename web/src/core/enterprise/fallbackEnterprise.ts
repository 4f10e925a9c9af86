// Where to go when the enterprise of the address cannot be opened: the tab's stored
// enterprise or the one the server remembers, the first that still loads.

import type { Enterprise } from "./enterpriseContext";
import { readSessionJson } from "../../kit/storage";
import { isUuid } from "../uuid";
import { fetchEnterprise, fetchLastEnterpriseAnswer, fetchVerifyCurrents } from "./enterpriseApi";

export interface ServerLastEnterprise {
  uuid: string | null;
  /** Given only when the answer names no uuid. */
  id: number | null;
  inviteAccepted: unknown;
  invitedEnterprise: unknown;
}

type Fields = Record<string, unknown>;

function field(record: unknown, name: string): unknown {
  return typeof record === "object" && record !== null ? (record as Fields)[name] : undefined;
}

function uuidText(value: unknown): string | null {
  if (typeof value !== "string") return null;
  const trimmed = value.trim();
  return isUuid(trimmed) ? trimmed : null;
}

function positiveNumber(value: unknown): number | null {
  return typeof value === "number" && Number.isFinite(value) && value > 0 ? value : null;
}

/** Reads the last-enterprise (or verify-currents) answer. */
export function readServerLastEnterprise(answer: unknown): ServerLastEnterprise {
  const user = field(answer, "user");
  const uuidCandidates = [
    field(answer, "last_enterprise_uuid"),
    field(answer, "current_enterprise_uuid"),
    field(field(answer, "enterprise"), "uuid"),
    field(user, "last_enterprise_uuid"),
    field(user, "current_enterprise_uuid"),
    field(user, "current_enterprise"),
    field(answer, "current_enterprise"),
  ];
  const uuid = uuidCandidates.map(uuidText).find((found) => found !== null) ?? null;
  const id = uuid
    ? null
    : ([field(user, "current_enterprise"), field(answer, "current_enterprise")].map(positiveNumber).find((found) => found !== null) ??
      null);
  return {
    uuid,
    id,
    inviteAccepted: field(answer, "invite_accepted"),
    invitedEnterprise: field(answer, "invited_enterprise"),
  };
}

/** The server's last enterprise: GET /users/last-enterprise, else /users/verify-currents; rejects with the second failure when both fail. */
export async function loadServerLastEnterprise(): Promise<ServerLastEnterprise> {
  try {
    return readServerLastEnterprise(await fetchLastEnterpriseAnswer());
  } catch {
    return readServerLastEnterprise(await fetchVerifyCurrents());
  }
}

/** The same, null when both fail. */
export async function fetchServerLastEnterprise(): Promise<ServerLastEnterprise | null> {
  return loadServerLastEnterprise().catch(() => null);
}

export function storedEnterpriseUuid(): string | null {
  const uuid = field(readSessionJson("selectedEnterprise"), "uuid");
  return typeof uuid === "string" && uuid ? uuid : null;
}

export interface FallbackOptions {
  exclude: string;
  preferServer: boolean;
}

export async function findFallbackEnterprise({ exclude, preferServer }: FallbackOptions): Promise<Enterprise | null> {
  const stored = storedEnterpriseUuid();
  const server = (await fetchServerLastEnterprise())?.uuid ?? null;
  const ordered = preferServer ? [server, stored] : [stored, server];
  const candidates = ordered.filter((uuid): uuid is string => !!uuid && uuid !== exclude);
  for (const candidate of [...new Set(candidates)]) {
    try {
      const enterprise = await fetchEnterprise(candidate, { asScope: true });
      if (enterprise) return enterprise;
    } catch {
      // try the next candidate
    }
  }
  return null;
}
