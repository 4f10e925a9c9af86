// The calls of account activation: new codes, the code check, changing the address or
// the phone, and reading the user again.

import { apiClient } from "../../core/http/clients";
import { apiPath } from "../../core/http/apiPath";
import { readHttpFailure } from "../../core/http/httpFailure";
import type { User } from "../../core/session/user";

export interface CodeCheck {
  user: User;
  /** "phone" or "email": which code it was. */
  verified_via?: string;
}

/** A new code by e-mail (with the link) and WhatsApp. */
export async function requestVerificationCode(): Promise<void> {
  await apiClient.post("/email/verification-notification");
}

export async function checkVerificationCode(code: string): Promise<CodeCheck> {
  const { data } = await apiClient.post<CodeCheck>("/email/verify-code", { code });
  return data;
}

export async function changeEmail(email: string): Promise<void> {
  await apiClient.put("/user/email", { email });
}

export async function changePhone(phone: string): Promise<void> {
  await apiClient.put("/user/phone", { phone });
}

/** GET user/{id}: the answer's user, or null when it has none. */
export async function fetchUser(id: number): Promise<User | null> {
  const { data } = await apiClient.get<{ user?: User | null }>(apiPath`/user/${id}`);
  return data?.user ?? null;
}

/** The refusal's `error` text, or null when the answer has none. */
export function refusalText(failure: unknown): string | null {
  const error = readHttpFailure(failure).body?.error;
  return typeof error === "string" && error !== "" ? error : null;
}

/** The fresh user merged into the session's, the session's presence `status` kept when it has one. */
export function mergeUser(session: User, fresh: User): User {
  return { ...session, ...fresh, status: session.status ?? fresh.status };
}
