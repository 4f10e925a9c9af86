// Where the sign-in page sends a signed-in user: the one decision taken after a sign-in (or
// when the page opens on a session), so that no other navigation competes with it.

import { sanitizeRoute } from "../core/internalRoutes";

export const INVITATIONS_PAGE = "/manage-enterprises?tab=convites";

export interface LandingInputs {
  enterpriseUuid?: string | null;
  invite?: string | null;
  inviteConnection?: string | null;
  redirect?: string | null;
}

export type Landing =
  /** Accept the invitation to the enterprise, then go to the invitations page whatever the outcome. */
  | { kind: "accept-invitation"; enterpriseUuid: string }
  | { kind: "route"; route: string };

/**
 * In order: the invitation landing, the enterprise, the company connection invitation, the
 * sanitised return route, the home page.
 */
export function signedInLanding({ enterpriseUuid, invite, inviteConnection, redirect }: LandingInputs): Landing {
  if (enterpriseUuid && invite) return { kind: "accept-invitation", enterpriseUuid };
  if (enterpriseUuid) return { kind: "route", route: `/c/${encodeURIComponent(enterpriseUuid)}/` };
  if (inviteConnection) return { kind: "route", route: `/connection-invite/${encodeURIComponent(inviteConnection)}` };
  return { kind: "route", route: sanitizeRoute(redirect) ?? "/" };
}
