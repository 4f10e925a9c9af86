// The errors the account calls reject with: the answer's status and message in one
// shape, so that the pages can show them without knowing the HTTP client.

import { isAxiosError } from "axios";

export interface ServiceError {
  /** The answer's status; 500 when there was no answer. */
  status: number;
  message: string;
  /** The answer's body, or the failure itself when there was no answer. */
  error: unknown;
}

/** Google sign-in and linked accounts also say whether a removed account can be recovered. */
export interface SocialServiceError extends ServiceError {
  can_recover?: unknown;
  deleted_at?: unknown;
  email?: unknown;
}

const UNKNOWN_ERROR = "Erro desconhecido";

type Body = Record<string, unknown>;

function answerOf(failure: unknown): { status: number; body: Body | null } | null {
  if (!isAxiosError(failure) || !failure.response) return null;
  const data: unknown = failure.response.data;
  const body = typeof data === "object" && data !== null && !Array.isArray(data) ? (data as Body) : null;
  return { status: failure.response.status, body };
}

function nonEmptyText(value: unknown): string | null {
  return typeof value === "string" && value !== "" ? value : null;
}

function failureMessage(failure: unknown): string | null {
  return failure instanceof Error ? nonEmptyText(failure.message) : null;
}

export function toServiceError(failure: unknown): ServiceError {
  const answer = answerOf(failure);
  return {
    status: answer?.status ?? 500,
    message: nonEmptyText(answer?.body?.message) ?? failureMessage(failure) ?? UNKNOWN_ERROR,
    error: answer ? (answer.body ?? failure) : failure,
  };
}

function firstProviderError(body: Body | null): string | null {
  const errors = body?.errors;
  if (typeof errors !== "object" || errors === null) return null;
  const provider = (errors as Body).provider;
  return Array.isArray(provider) ? nonEmptyText(provider[0]) : null;
}

export function toSocialServiceError(failure: unknown): SocialServiceError {
  const body = answerOf(failure)?.body ?? null;
  const base = toServiceError(failure);
  return {
    ...base,
    message: firstProviderError(body) ?? base.message,
    can_recover: body?.can_recover,
    deleted_at: body?.deleted_at,
    email: body?.email,
  };
}
