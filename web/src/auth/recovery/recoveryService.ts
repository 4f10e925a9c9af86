// The REST family "account": recovering an account whose deletion was asked for. Every call
// rejects with a `RecoveryError`.

import { apiClient } from "../../core/http/clients";
import { readHttpFailure } from "../../core/http/httpFailure";
import type { SignInAnswer } from "../../core/session/user";

export interface RecoveryError {
  /** The answer's status; 500 when there was none. */
  status: number;
  message: string;
  errors: unknown;
}

export function toRecoveryError(failure: unknown): RecoveryError {
  const { status, message, body } = readHttpFailure(failure);
  return { status, message, errors: body?.errors };
}

async function post<T>(path: string, body: Record<string, string>): Promise<T> {
  try {
    return (await apiClient.post<T>(path, body)).data;
  } catch (failure) {
    throw toRecoveryError(failure);
  }
}

/** Sends a recovery code to the account's address. */
export async function requestRecovery(email: string): Promise<void> {
  await post("/account/request-recovery", { email });
}

/** Resolves when the code is good for the address. */
export async function validateRecoveryCode(email: string, token: string): Promise<void> {
  await post("/account/recover/validate", { email, token });
}

/** Restores the account, by address and e-mailed code or by the recovery link's uuid and token. */
export function recoverAccount(proof: { email: string; token: string } | { uuid: string; token: string }): Promise<SignInAnswer> {
  return post<SignInAnswer>("/account/recover", proof);
}
