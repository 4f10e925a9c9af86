// The text a failed save shows: the answer's message, else one chosen by status, else the
// caller's default.

import { isAxiosError } from "axios";
import { failureStatus, readHttpFailure } from "../../../core/http/httpFailure";

function firstFieldError(errors: unknown): string | null {
  if (typeof errors !== "object" || errors === null) return null;
  const [first] = Object.values(errors) as unknown[];
  const message: unknown = Array.isArray(first) ? first[0] : first;
  return typeof message === "string" && message !== "" ? message : null;
}

export function apiErrorText(failure: unknown, fallback: string): string {
  const { body } = readHttpFailure(failure, { failureText: false });
  if (typeof body?.message === "string" && body.message !== "") return body.message;
  const status = failureStatus(failure);
  if (status === undefined) return isAxiosError(failure) ? "Sem conexão com o servidor." : fallback;
  if (status === 401 || status === 403) return "Você não tem permissão para fazer isso.";
  if (status === 404) return "Recurso não encontrado.";
  if (status === 422) return firstFieldError(body?.errors) ?? "Dados inválidos.";
  if (status >= 500) return "Erro no servidor. Tente novamente em alguns instantes.";
  return fallback;
}
