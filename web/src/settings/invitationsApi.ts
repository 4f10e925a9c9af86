// Invitations of the signed-in user to other enterprises: the list, accepting and
// declining by enterprise, and reading and accepting one invitation by its uuid.

import type { Enterprise } from "../core/enterprise/enterpriseContext";
import { apiPath } from "../core/http/apiPath";
import { apiClient } from "../core/http/clients";

export interface Invitation {
  id: number;
  invite_uuid?: string;
  uuid?: string;
  enterprise_id: number;
  enterprise_name?: string;
  enterprise?: Enterprise | null;
  /** The inviter. */
  user?: Record<string, unknown> | null;
  sender_name?: string;
  created_at?: string;
  [field: string]: unknown;
}

/** Calls that act on an invitation outside any enterprise carry empty scope headers. */
const NO_SCOPE = { "X-Enterprise-Id": "", "X-Environment-Id": "" };

export async function fetchInvitations(userId: number): Promise<Invitation[]> {
  const { data } = await apiClient.get<{ invites?: unknown }>("/enterprise/invite-notification", { params: { user_id: userId } });
  return Array.isArray(data?.invites) ? (data.invites as Invitation[]) : [];
}

export async function acceptInvitation(enterpriseId: number, userId: number): Promise<void> {
  await apiClient.post("/enterprise/accept-invite", { enterprise_id: enterpriseId, user_id: userId });
}

export async function declineInvitation(enterpriseId: number, userId: number): Promise<void> {
  await apiClient.post("/enterprise/decline-invite", { enterprise_id: enterpriseId, user_id: userId });
}

/** The address an invitation (by its uuid or token) was sent to, or null; rejects when it cannot be read. */
export async function fetchInvitedEmail(uuid: string): Promise<string | null> {
  const { data } = await apiClient.get<{ email?: unknown }>(apiPath`/enterprise/enjoy-by-mail/${uuid}`);
  return typeof data?.email === "string" && data.email !== "" ? data.email : null;
}

/** Accepts an invitation for the signed-in user; answers the enterprise joined. */
export async function acceptInvitationByUuid(uuid: string): Promise<Enterprise | null> {
  const { data } = await apiClient.post<{ invited_enterprise?: Enterprise; enterprise?: Enterprise }>(
    apiPath`/enterprise/accept-invite-by-uuid/${uuid}`,
    { uuid },
    { headers: NO_SCOPE },
  );
  return data?.invited_enterprise ?? data?.enterprise ?? null;
}

/** Invites people to an enterprise; the inviter is the signed-in user, whom the server reads from the token. */
export async function inviteMembers(enterpriseId: number, invites: readonly { email: string; role: string }[]): Promise<string | null> {
  const { data } = await apiClient.post<{ message?: unknown }>("/enterprise/members/invite", { enterprise_id: enterpriseId, invites });
  return typeof data?.message === "string" && data.message !== "" ? data.message : null;
}
