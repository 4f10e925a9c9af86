// Who may become a card's responsible: the members of its environment or, for a private
// task, the members of the enterprise; each shown with the identity merged from the member
// record, its user and the enterprise's record of that user.

import { useQuery } from "@tanstack/react-query";
import { useMemo } from "react";
import { useOptionalEnterpriseContext } from "../../core/enterprise/enterpriseContext";
import { enterpriseMembersQuery } from "../../core/enterprise/enterpriseQueries";
import type { EnterpriseMember } from "../../core/enterprise/enterprisesApi";
import { personIdentity } from "../../kit/identity/personIdentity";
import { environmentMembersLightQuery } from "../../environments/environmentSharing";
import { isRecord } from "../../kit/isRecord";

export interface ResponsibleCandidate {
  id: number;
  name: string;
  email?: string;
  photo?: string;
  color?: string;
  letter?: string;
  /** The records the identity came from, for avatars. */
  records: Record<string, unknown>[];
}

type Entry = { user?: unknown; [field: string]: unknown };

/** The candidates of the entries, each user once, in order; entries without a user are left out. */
export function candidatesOf(entries: readonly Entry[], enterpriseMembers: readonly EnterpriseMember[]): ResponsibleCandidate[] {
  const enterpriseUsers = new Map(enterpriseMembers.filter((member) => isRecord(member.user)).map((member) => [Number(member.user.id), member.user] as const));
  const candidates = new Map<number, ResponsibleCandidate>();
  for (const entry of entries) {
    if (!isRecord(entry.user)) continue;
    const id = Number(entry.user.id);
    if (!Number.isSafeInteger(id) || id <= 0 || candidates.has(id)) continue;
    const fromEnterprise = enterpriseUsers.get(id) as Record<string, unknown> | undefined;
    const records = [entry.user, fromEnterprise, entry].filter(isRecord);
    const identity = personIdentity(...records);
    const email = records.map((record) => record.email).find((value): value is string => typeof value === "string" && value !== "");
    candidates.set(id, { id, name: identity.name ?? "", email, photo: identity.photo, color: identity.color, letter: identity.letter, records });
  }
  return [...candidates.values()];
}

export interface CandidateSource {
  environmentId?: number | string | null;
  isPrivate: boolean;
}

/** The candidates, while `enabled`; the environment's list is asked for again each time a reader mounts. */
export function useResponsibleCandidates({ environmentId, isPrivate }: CandidateSource, enabled = true): { candidates: ResponsibleCandidate[]; isLoading: boolean } {
  const enterpriseId = useOptionalEnterpriseContext()?.enterprise?.id;
  const enterprise = useQuery({ ...enterpriseMembersQuery(enterpriseId), enabled: enabled && enterpriseId !== undefined });
  const members = useQuery({ ...environmentMembersLightQuery(isPrivate ? null : environmentId), enabled: enabled && !isPrivate && environmentId != null, refetchOnMount: "always" });
  const candidates = useMemo(() => {
    const enterpriseMembers = enterprise.data ?? [];
    return candidatesOf(isPrivate ? enterpriseMembers : (members.data ?? []), enterpriseMembers);
  }, [enterprise.data, members.data, isPrivate]);
  return { candidates, isLoading: isPrivate ? enterprise.isLoading : members.isLoading };
}
