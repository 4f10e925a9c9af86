// What a failed request tells the page, read one way for every service: the answer's
// status, its message and its body.

import { isAxiosError } from "axios";
import { isRecord } from "../../kit/isRecord";

export const UNKNOWN_ERROR = "Erro desconhecido";

export type FailureBody = Record<string, unknown>;

export interface HttpFailure {
  /** The answer's status; 500 when no answer arrived. */
  status: number;
  /** The answer's `message`, else (when asked for) the failure's own text, else "Erro desconhecido". */
  message: string;
  /** The answer's body when it is a JSON object, else null. */
  body: FailureBody | null;
}

export interface ReadOptions {
  /** Whether a failure whose answer holds no message shows the failure's own text ("Network Error"); default true. */
  failureText?: boolean;
}

/** The answer's status; undefined when no answer arrived. */
export function failureStatus(failure: unknown): number | undefined {
  return isAxiosError(failure) ? failure.response?.status : undefined;
}

function nonEmptyText(value: unknown): string | null {
  return typeof value === "string" && value !== "" ? value : null;
}

function bodyOf(failure: unknown): FailureBody | null {
  const data: unknown = isAxiosError(failure) ? failure.response?.data : undefined;
  return isRecord(data) ? (data as FailureBody) : null;
}

export function readHttpFailure(failure: unknown, { failureText = true }: ReadOptions = {}): HttpFailure {
  const body = bodyOf(failure);
  const ownText = failureText && failure instanceof Error ? nonEmptyText(failure.message) : null;
  return {
    status: failureStatus(failure) ?? 500,
    message: nonEmptyText(body?.message) ?? ownText ?? UNKNOWN_ERROR,
    body,
  };
}
