// What a handler's error means for its action (postpone or fail) and the Portuguese
// sentence stored on a failed action and shown to the user.

import { isAxiosError } from "axios";
import { isRecord } from "../../kit/isRecord";

const GENERIC = "Não foi possível concluir a ação.";
const NO_CONNECTION = "Sem conexão com o servidor.";

interface Answer {
  status?: unknown;
  data?: unknown;
}

function responseOf(error: unknown): Answer | undefined {
  if (typeof error !== "object" || error === null || !("response" in error)) return undefined;
  const { response } = error;
  return typeof response === "object" && response !== null ? response : undefined;
}

export function statusOf(error: unknown): number | undefined {
  const status = responseOf(error)?.status;
  return typeof status === "number" ? status : undefined;
}

/** An error of the HTTP client that got no answer with a status: the request never reached the server. */
export function isNetworkError(error: unknown): boolean {
  return isAxiosError(error) && statusOf(error) === undefined;
}

const recordOf = (value: unknown): Record<string, unknown> | null =>
  isRecord(value) ? value : null;

/** The record a 409 answer carries under `key`, at its top or under `data`; else null. */
export function conflictRecord(error: unknown, key: string): Record<string, unknown> | null {
  if (!isAxiosError(error) || statusOf(error) !== 409) return null;
  const data = recordOf(responseOf(error)?.data);
  return recordOf(data?.[key] ?? recordOf(data?.data)?.[key]);
}

export const isServerError = (error: unknown): boolean => (statusOf(error) ?? 0) >= 500;

/** True when the action should wait for a later run instead of failing. */
export function shouldPostpone(error: unknown): boolean {
  if (isAxiosError(error)) return isNetworkError(error);
  const status = statusOf(error);
  return status !== undefined && (status === 408 || status === 429 || status >= 500);
}

function nounsOf(entity: string): { noun: string; capitalised: string } {
  if (entity === "cards") return { noun: "o card", capitalised: "O card" };
  if (entity === "pipelines") return { noun: "a coluna", capitalised: "A coluna" };
  return { noun: "isso", capitalised: "Isso" };
}

export function statusMessage(status: number, entity: string): string | undefined {
  const { noun, capitalised } = nounsOf(entity);
  if (status >= 500) return "O servidor teve um problema. Tenta de novo em instantes.";
  switch (status) {
    case 403:
      return "Você não tem permissão para fazer isso.";
    case 404:
      return `${capitalised} não existe mais.`;
    case 409:
      return `Alguém alterou ${noun} ao mesmo tempo.`;
    case 422:
      return "Alguns dados não são válidos.";
    case 429:
      return "Muitas tentativas seguidas — espera um pouco e tenta de novo.";
    default:
      return undefined;
  }
}

function firstFieldMessage(errors: unknown): string | undefined {
  if (typeof errors !== "object" || errors === null) return undefined;
  const [messages] = Object.values(errors);
  const first: unknown = Array.isArray(messages) ? messages[0] : undefined;
  return typeof first === "string" && first !== "" ? first : undefined;
}

function serverMessage(data: unknown): string | undefined {
  if (typeof data !== "object" || data === null) return undefined;
  const fromErrors = "errors" in data ? firstFieldMessage(data.errors) : undefined;
  if (fromErrors) return fromErrors;
  return "message" in data && typeof data.message === "string" && data.message !== "" ? data.message : undefined;
}

/** The sentence stored on a failed action: the server's own words first, then one chosen by status. */
export function actionErrorMessage(error: unknown, entity: string): string {
  const fromServer = serverMessage(responseOf(error)?.data);
  if (fromServer) return fromServer;
  if (isNetworkError(error)) return NO_CONNECTION;
  const status = statusOf(error);
  return (status !== undefined ? statusMessage(status, entity) : undefined) ?? GENERIC;
}

const TECHNICAL = /error:|status code \d{3}|^\s*at /i;

/** Turns a stored error text into a sentence for the user; plain sentences pass unchanged. */
export function humanizeActionError(text: string | undefined, entity: string): string {
  if (!text) return GENERIC;
  if (!TECHNICAL.test(text)) return text;
  const status = /status code (\d{3})/i.exec(text)?.[1];
  return (status !== undefined ? statusMessage(Number(status), entity) : undefined) ?? GENERIC;
}

/** The text form of an error, stored on a postponed action. */
export function errorText(error: unknown): string {
  try {
    return String(error);
  } catch {
    return GENERIC;
  }
}

/** The error the waiters of a canceled action are rejected with. */
export class ActionCanceledError extends Error {
  constructor(reason: string) {
    super(reason);
    this.name = "ActionCanceledError";
  }
}
