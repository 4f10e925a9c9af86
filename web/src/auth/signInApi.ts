// The requests of the sign-in page besides the sign-in itself: the invitation it may carry and
// the live counter. Values from the address become encoded path segments.

import { apiPath } from "../core/http/apiPath";
import { apiClient } from "../core/http/clients";

/** The e-mail address an enterprise invitation was sent to, or null. Rejects on failure. */
export async function fetchInvitationEmail(invite: string): Promise<string | null> {
  const answer = await apiClient.get<{ email?: unknown }>(apiPath`/enterprise/enjoy-by-mail/${invite}`);
  const email = answer.data?.email;
  return typeof email === "string" && email !== "" ? email : null;
}

/** Accepts an enterprise invitation for the signed-in user. Rejects with the HTTP client's error. */
export async function acceptInvitationByUuid(uuid: string): Promise<void> {
  await apiClient.post(
    apiPath`/enterprise/accept-invite-by-uuid/${uuid}`,
    { uuid },
    { headers: { "X-Enterprise-Id": "", "X-Environment-Id": "" } },
  );
}

/** How many cards the whole service holds now; null when the answer carries no number above 0. */
export async function fetchSystemCardCount(): Promise<number | null> {
  const answer = await apiClient.get<{ system_card_count?: unknown }>("/metrics/system-card-count");
  const raw = answer.data?.system_card_count;
  const count = typeof raw === "number" ? raw : typeof raw === "string" && raw.trim() !== "" ? Number(raw) : NaN;
  return Number.isFinite(count) && count > 0 ? count : null;
}
