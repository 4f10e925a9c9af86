// The errors the account calls reject with: the answer's status and message in one
// shape, so that the pages can show them without knowing the HTTP client.

import { readHttpFailure, type FailureBody } from "../http/httpFailure";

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

export function toServiceError(failure: unknown): ServiceError {
  const { status, message, body } = readHttpFailure(failure);
  return { status, message, error: body ?? failure };
}

function firstProviderError(body: FailureBody | null): string | null {
  const errors = body?.errors;
  if (typeof errors !== "object" || errors === null) return null;
  const provider = (errors as FailureBody).provider;
  const first: unknown = Array.isArray(provider) ? provider[0] : null;
  return typeof first === "string" && first !== "" ? first : null;
}

export function toSocialServiceError(failure: unknown): SocialServiceError {
  const { status, message, body } = readHttpFailure(failure);
  return {
    status,
    message: firstProviderError(body) ?? message,
    error: body ?? failure,
    can_recover: body?.can_recover,
    deleted_at: body?.deleted_at,
    email: body?.email,
  };
}
