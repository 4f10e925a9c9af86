// The sign-in service: the REST family "/auth" with "/user" and "/user-session". The
// registration, code-exchange and social calls reject with a normalised error; the
// others reject with the HTTP client's own.

import { apiClient } from "../http/clients";
import { apiPath } from "../http/apiPath";
import { currentApiLanguage } from "../i18n/userLanguage";
import { appClientHeaders, appPlatformHeaders } from "./appHeaders";
import { toServiceError, toSocialServiceError } from "./serviceErrors";
import type { CurrentUserAnswer, SignInAnswer } from "./user";

export interface SignInCredentials {
  email: string;
  password: string;
  lang?: string;
  invite?: string;
}

type Fields = Record<string, unknown>;

interface SessionIdAnswer {
  data?: { id?: number | null } | null;
}

function rejectWith(normalise: (failure: unknown) => unknown) {
  return (failure: unknown): never => {
    throw normalise(failure);
  };
}

/** POST /auth: the password sign-in. */
export async function signIn({ email, password, lang, invite }: SignInCredentials): Promise<SignInAnswer> {
  const body: Fields = { email, password, lang: lang ?? currentApiLanguage() };
  if (invite) body.invite = invite;
  const answer = await apiClient.post<SignInAnswer>("/auth", body, { headers: appClientHeaders() });
  return answer.data;
}

/** GET /auth/me: the current user with its preferences, presence and features. */
export async function fetchCurrentUser(): Promise<CurrentUserAnswer> {
  const answer = await apiClient.get<CurrentUserAnswer>("/auth/me", { headers: appPlatformHeaders() });
  return answer.data;
}

function sessionIdOf(answer: SessionIdAnswer | null | undefined): number | null {
  const id = answer?.data?.id;
  return typeof id === "number" && Number.isFinite(id) ? id : null;
}

/** GET /user-session: this device's server-side session. */
export async function fetchUserSessionId(): Promise<number | null> {
  const answer = await apiClient.get<SessionIdAnswer>("/user-session", { headers: appPlatformHeaders() });
  return sessionIdOf(answer.data);
}

/** POST /user-session: opens this device's server-side session. */
export async function createUserSession(): Promise<number | null> {
  const answer = await apiClient.post<SessionIdAnswer>("/user-session", {}, { headers: appPlatformHeaders() });
  return sessionIdOf(answer.data);
}

/** POST /user: creates an account; `lang` defaults to the page's language. */
export function register(fields: Fields): Promise<unknown> {
  return apiClient
    .post("/user", { lang: currentApiLanguage(), ...fields })
    .then((answer) => answer.data, rejectWith(toServiceError));
}

/** POST /auth/exchange-code: trades a one-time code for a sign-in. */
export function exchangeCode(code: string): Promise<SignInAnswer> {
  return apiClient
    .post<SignInAnswer>("/auth/exchange-code", { code })
    .then((answer) => answer.data, rejectWith(toServiceError));
}

/** POST /auth/social/google: the Google sign-in. */
export function loginWithGoogle(fields: Fields): Promise<SignInAnswer> {
  return apiClient
    .post<SignInAnswer>("/auth/social/google", fields)
    .then((answer) => answer.data, rejectWith(toSocialServiceError));
}

/** DELETE /auth/social/<provider>: unlinks a sign-in provider from the account. */
export function disconnectSocialProvider(provider: string): Promise<void> {
  return apiClient
    .delete(apiPath`/auth/social/${provider}`)
    .then(() => undefined, rejectWith(toSocialServiceError));
}

/** POST /auth/social/<provider>/link: links a sign-in provider to the account. */
export function linkSocialProvider(provider: string, fields: Fields): Promise<void> {
  return apiClient
    .post(apiPath`/auth/social/${provider}/link`, fields)
    .then(() => undefined, rejectWith(toSocialServiceError));
}

/** POST /auth/reset-password: sends the reset code to an address. */
export async function requestPasswordReset(email: string, lang: string = currentApiLanguage()): Promise<unknown> {
  return (await apiClient.post("/auth/reset-password", { email, lang })).data;
}

/** POST /auth/reset-password/validate: whether a reset token is still good. */
export async function validateResetToken(token: string): Promise<unknown> {
  return (await apiClient.post("/auth/reset-password/validate", { token_reset_password: token })).data;
}

/** POST /auth/change-password: sets the new password of a reset. */
export async function changePassword(fields: Fields): Promise<unknown> {
  return (await apiClient.post("/auth/change-password", fields)).data;
}

/** GET /auth/permission: the user's role in an enterprise, or null. */
export async function fetchPermission(enterpriseId: number | string): Promise<unknown> {
  const answer = await apiClient.get<{ role?: unknown }>("/auth/permission", {
    params: { enterprise_id: enterpriseId },
  });
  return answer.data?.role ?? null;
}
