// What the registration pages send and how they read the outcome: the body of "/sign-up",
// the refusals of the registration and the sign-in that follows it.

import type { SignInCredentials } from "../../core/session/authService";
import type { ServiceError } from "../../core/session/serviceErrors";
import type { SignUpFields, Translate } from "./signUpRules";
import { isRecord } from "../../kit/isRecord";

/** Set after a registration, so that the onboarding starts with its welcome step. */
export const SHOW_WELCOME_ONBOARDING_KEY = "oxel_show_welcome_onboarding";

export interface SignUpQuery {
  invite: string | null;
  plan: string | null;
  inviteConnection: string | null;
}

export function signUpBody({ name, email, phone, password }: SignUpFields, query: SignUpQuery): Record<string, unknown> {
  const body: Record<string, unknown> = { name, email, phone, password, token: query.invite ?? null };
  if (query.plan) body.plan_slug = query.plan;
  if (query.inviteConnection) body.invite_connection_uuid = query.inviteConnection;
  return body;
}

type Fields = Record<string, unknown>;

function text(value: unknown): string | null {
  return typeof value === "string" && value !== "" ? value : null;
}

/** The answer's body of a refused registration; null when no answer arrived. */
function answerBody(failure: unknown): Fields | null {
  const error = (failure as Partial<ServiceError> | null)?.error;
  return isRecord(error) && !(error instanceof Error) ? error : null;
}

export interface FieldProblem {
  field: string;
  error: string;
}

/** The refusal's field list ({`field`, `error`} entries with texts). */
export function fieldProblems(failure: unknown): FieldProblem[] {
  const fields = answerBody(failure)?.fields;
  if (!Array.isArray(fields)) return [];
  return fields.flatMap((entry: unknown) => {
    if (!isRecord(entry)) return [];
    const field = text(entry.field);
    const error = text(entry.error);
    return field && error ? [{ field, error }] : [];
  });
}

/**
 * The general text of a refused "/sign-up": the answer's message, else the e-mail-in-use
 * text; when no answer arrived at all, the registration's retry text.
 */
export function signUpRefusalText(failure: unknown, t: Translate): string {
  const body = answerBody(failure);
  if (!body) return t("error_registering", "Não foi possível concluir o cadastro. Tente novamente.");
  return text(body.message) ?? t("error_signup_email_message", "O email informado já está em uso.");
}

/** The text of a refused invitation sign-up: the answer's message, else its error, else the retry text. */
export function invitationRefusalText(failure: unknown, t: Translate): string {
  const body = answerBody(failure);
  return text(body?.message) ?? text(body?.error) ?? t("error_registering", "Não foi possível concluir o cadastro. Tente novamente.");
}

/**
 * Signs the new account in; answers null once signed in, else the text to show: an address
 * that already had an account (which the invitation added to the enterprise) answers false,
 * and a refused account (being deleted, or signing in with Google only) its message.
 */
export async function signInAfterRegistering(
  loginUser: (credentials: SignInCredentials) => Promise<boolean>,
  credentials: SignInCredentials,
  t: Translate,
): Promise<string | null> {
  try {
    if (await loginUser(credentials)) return null;
    return t("account_already_exists_login", "Esta conta já existe e foi adicionada à empresa. Faça login com a sua senha.");
  } catch (refusal) {
    return (isRecord(refusal) ? text(refusal.message) : null) ?? t("error_registering", "Não foi possível concluir o cadastro. Tente novamente.");
  }
}
