// The member list of an environment: the request, its two readers (the full one and the
// light one of the task views, on the same cache entry) and the people an environment
// offers, which for a public environment include the enterprise's members.

import { queryOptions, useQuery } from "@tanstack/react-query";
import { apiClient } from "../../core/http/clients";
import { apiPath } from "../../core/http/apiPath";
import { queryKeys } from "../../core/query/queryKeys";
import type { EnterpriseMember } from "../../core/enterprise/enterprisesApi";
import type { EnvironmentMember, MemberUser } from "../records/environmentAccess";
import { isRecord } from "../../kit/isRecord";

const MINUTE = 60_000;

type EnvironmentId = number | string | null | undefined;

const NO_MEMBERS: EnvironmentMember[] = [];

const hasId = (id: EnvironmentId): id is number | string => id !== null && id !== undefined && String(id) !== "";

/** The answer is the list, or an object whose `permissions` is the list; anything else is no member. */
export function readEnvironmentMembers(body: unknown): EnvironmentMember[] {
  const list = Array.isArray(body) ? body : isRecord(body) ? body.permissions : undefined;
  return Array.isArray(list) ? list.filter(isRecord).map((entry) => entry as EnvironmentMember) : [];
}

export async function fetchEnvironmentMembers(environmentId: number | string): Promise<EnvironmentMember[]> {
  const { data } = await apiClient.get<unknown>(apiPath`/permission-environment/see-permissions/${environmentId}`);
  return readEnvironmentMembers(data);
}

const membersQuery = (environmentId: EnvironmentId) => ({
  queryKey: queryKeys.environmentMembers(environmentId),
  queryFn: () => fetchEnvironmentMembers(environmentId as number | string),
  enabled: hasId(environmentId),
});

/** The full reader: fresh for 5 minutes, kept for 30, not refetched on focus. */
export const environmentMembersQuery = (environmentId: EnvironmentId) =>
  queryOptions({ ...membersQuery(environmentId), staleTime: 5 * MINUTE, gcTime: 30 * MINUTE, refetchOnWindowFocus: false });

/** The light reader of the task views: fresh for 2 minutes. */
export const environmentMembersLightQuery = (environmentId: EnvironmentId) =>
  queryOptions({ ...membersQuery(environmentId), staleTime: 2 * MINUTE });

/** The environment's members; the empty list while loading. */
export function useEnvironmentMembers(environmentId: EnvironmentId): EnvironmentMember[] {
  return useQuery(environmentMembersQuery(environmentId)).data ?? NO_MEMBERS;
}

/** The task views' reader of the same list; the empty list while loading. */
export function useEnvironmentMembersLight(environmentId: EnvironmentId): EnvironmentMember[] {
  return useQuery(environmentMembersLightQuery(environmentId)).data ?? NO_MEMBERS;
}

/** The user a member entry carries, with a numeric id; null for an entry without one. */
function userOf(entry: { user?: unknown }): MemberUser | null {
  const user = entry.user;
  if (!isRecord(user)) return null;
  const id = Number(user.id);
  if (!Number.isSafeInteger(id) || id <= 0) return null;
  return { ...(user as Partial<MemberUser>), id, name: typeof user.name === "string" ? user.name : "" };
}

/**
 * The people an environment offers, each once, in the order found: its members, then,
 * unless it is private, the enterprise's members who are not among them.
 */
export function environmentPeople(
  members: readonly EnvironmentMember[],
  enterpriseMembers: readonly EnterpriseMember[],
  isPrivate: boolean,
): MemberUser[] {
  const people = new Map<number, MemberUser>();
  const entries: readonly { user?: unknown }[] = isPrivate ? members : [...members, ...enterpriseMembers];
  for (const entry of entries) {
    const user = userOf(entry);
    if (user && !people.has(user.id)) people.set(user.id, user);
  }
  return [...people.values()];
}
