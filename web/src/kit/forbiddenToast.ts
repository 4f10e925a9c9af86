// The toast for requests the server refused as forbidden (403) or invalid (422).

import { isAxiosError } from "axios";
import { toast } from "./toast";

const DEFAULT_TEXTS: Readonly<Record<number, string>> = {
  403: "Você não tem permissão para esta ação.",
  422: "Não foi possível salvar: dado inválido.",
};

function firstText(value: unknown): string | undefined {
  if (typeof value === "string") return value.trim() ? value : undefined;
  const items = Array.isArray(value) ? value : value && typeof value === "object" ? Object.values(value) : [];
  for (const item of items) {
    const text = firstText(item);
    if (text) return text;
  }
  return undefined;
}

function isCancelledCascade(error: unknown): boolean {
  return typeof error === "object" && error !== null && (error as { cascadeCancelled?: unknown }).cascadeCancelled === true;
}

function handle(error: unknown, statuses: readonly number[], fallback?: string): boolean {
  if (isCancelledCascade(error)) return true;
  if (!isAxiosError(error)) return false;
  const status = error.response?.status;
  if (status === undefined || !statuses.includes(status)) return false;
  const body: unknown = error.response?.data;
  const fields = body && typeof body === "object" ? (body as { errors?: unknown; message?: unknown }) : {};
  toast.error(firstText(fields.errors) ?? firstText(fields.message) ?? fallback ?? DEFAULT_TEXTS[status]);
  return true;
}

/** Shows the toast for a 403 or 422 failure; true when the failure is handled (also a declined cascade). */
export function forbiddenToast(error: unknown, fallback?: string): boolean {
  return handle(error, [403, 422], fallback);
}

/** As `forbiddenToast`, for 403 only. */
export function forbiddenOnlyToast(error: unknown, fallback?: string): boolean {
  return handle(error, [403], fallback);
}
