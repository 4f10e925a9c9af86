// The lookups of the notification centre, from cached queries: an enterprise's uuid and
// name in the user's enterprise list, and an environment's uuid in the cached lists.

import type { QueryClient } from "@tanstack/react-query";
import { findCachedEnvironmentById } from "../../currentEnvironment/cachedEnvironment";
import { userEnterprisesQuery } from "../../enterprise/enterpriseQueries";
import type { EnterpriseMembership } from "../../enterprise/enterprisesApi";

export interface EnterpriseRef {
  uuid?: unknown;
  id?: unknown;
}

export interface Lookups {
  enterpriseUuidOf(enterpriseId: unknown): string | null;
  enterpriseNameOf(enterprise: EnterpriseRef): string | null;
  environmentUuidOf(environmentId: unknown): string | null;
}

export const present = (value: unknown): value is string | number => (typeof value === "string" && value !== "") || typeof value === "number";

export const sameId = (a: unknown, b: unknown) => present(a) && present(b) && String(a) === String(b);

const textOr = (value: unknown): string | null => (typeof value === "string" && value !== "" ? value : null);

function membershipsOf(queryClient: QueryClient, userId: number): EnterpriseMembership[] {
  const cached = queryClient.getQueryData(userEnterprisesQuery(userId).queryKey);
  return Array.isArray(cached) ? cached : [];
}

function membershipOfId(memberships: EnterpriseMembership[], id: unknown): EnterpriseMembership | undefined {
  return memberships.find((membership) => sameId(membership?.enterprise?.id, id) || sameId(membership?.enterprise_id, id));
}

/** The uuid of the enterprise of that id in the memberships given. */
export function enterpriseUuidIn(memberships: EnterpriseMembership[], enterpriseId: unknown): string | null {
  return textOr(membershipOfId(memberships, enterpriseId)?.enterprise?.uuid);
}

export function cachedLookups(queryClient: QueryClient, userId: number): Lookups {
  return {
    enterpriseUuidOf(enterpriseId) {
      return enterpriseUuidIn(membershipsOf(queryClient, userId), enterpriseId);
    },
    enterpriseNameOf({ uuid, id }) {
      const memberships = membershipsOf(queryClient, userId);
      const byUuid = present(uuid) ? memberships.find((membership) => sameId(membership?.enterprise?.uuid, uuid)) : undefined;
      return textOr((byUuid ?? (present(id) ? membershipOfId(memberships, id) : undefined))?.enterprise?.name);
    },
    environmentUuidOf(environmentId) {
      return present(environmentId) ? (findCachedEnvironmentById(queryClient, environmentId)?.uuid ?? null) : null;
    },
  };
}
