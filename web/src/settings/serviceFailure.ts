// What a failed settings or billing call rejects with: the answer's status (500 without
// an answer) and message ("Erro desconhecido" without one), and the answer's body.

import { isAxiosError } from "axios";

export const UNKNOWN_ERROR = "Erro desconhecido";

export interface FailureParts {
  status: number;
  message: string;
  /** The answer's body when it is an object, else null. */
  body: Record<string, unknown> | null;
}

export function failureParts(failure: unknown): FailureParts {
  const response = isAxiosError(failure) ? failure.response : undefined;
  const data: unknown = response?.data;
  const body = typeof data === "object" && data !== null && !Array.isArray(data) ? (data as Record<string, unknown>) : null;
  const message = body?.message;
  return {
    status: response?.status ?? 500,
    message: typeof message === "string" && message !== "" ? message : UNKNOWN_ERROR,
    body,
  };
}
