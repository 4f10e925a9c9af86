// Why the console refused a sign-in: the answer's status (500 without one) and its message,
// else the console's text for that status.

import { readHttpFailure } from "../../core/http/httpFailure";

export interface AdminLoginRefusal {
  status: number;
  message: string;
}

const MESSAGE_BY_STATUS: Record<number, string> = {
  401: "Credenciais inválidas.",
  403: "Acesso restrito a administradores.",
};
const FALLBACK_MESSAGE = "Não foi possível entrar no painel.";

export function toAdminLoginRefusal(failure: unknown): AdminLoginRefusal {
  const { status, body } = readHttpFailure(failure, { failureText: false });
  const ownMessage = typeof body?.message === "string" && body.message.trim() !== "" ? body.message : null;
  return { status, message: ownMessage ?? MESSAGE_BY_STATUS[status] ?? FALLBACK_MESSAGE };
}

export function isAdminLoginRefusal(value: unknown): value is AdminLoginRefusal {
  return typeof value === "object" && value !== null && typeof (value as AdminLoginRefusal).message === "string";
}
