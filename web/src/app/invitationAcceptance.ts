// POST /users/accept-invite/<uuid>: accepts the invitation named in the page address
// for the signed-in user.

import { apiClient } from "../core/http/clients";
import { apiPath } from "../core/http/apiPath";
import type { User } from "../core/session/user";

export interface InvitationAcceptance {
  success?: boolean;
  invite_accepted?: boolean;
  user?: User | null;
  invited_enterprise?: { uuid?: string; name?: string; [field: string]: unknown } | null;
}

export async function acceptInvitation(invitation: string): Promise<InvitationAcceptance> {
  const { data } = await apiClient.post<InvitationAcceptance | null>(apiPath`/users/accept-invite/${invitation}`, {});
  return data ?? {};
}
