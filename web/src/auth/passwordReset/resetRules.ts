// The password reset's rules and texts: the new-password form and what a refused code or
// change tells the user.

import { z } from "zod";
import { failureStatus } from "../../core/http/httpFailure";

type Translate = (key: string, fallback: string) => string;

export const RESET_MIN_PASSWORD = 6;

export function newPasswordSchema(t: Translate) {
  const tooShort = t("password_min_length", "A senha deve ter no mínimo 6 caracteres.");
  return z
    .object({
      password: z.string().min(RESET_MIN_PASSWORD, tooShort),
      confirmPassword: z.string().min(RESET_MIN_PASSWORD, tooShort),
    })
    .refine((form) => form.password === form.confirmPassword, {
      path: ["confirmPassword"],
      message: t("passwords_mismatch", "As senhas não coincidem"),
      when: () => true,
    });
}

export type NewPasswordFields = z.infer<ReturnType<typeof newPasswordSchema>>;

/** A refused code check: expired for 410, else invalid. */
export function codeCheckProblem(failure: unknown, t: Translate): string {
  return failureStatus(failure) === 410
    ? t("expired_code_error", "Código expirado. Solicite um novo.")
    : t("invalid_code_error", "Código inválido.");
}

/** A refused change with a code: invalid for 404, expired for 410, else the reset's own text. */
export function changeProblem(failure: unknown, t: Translate): string {
  switch (failureStatus(failure)) {
    case 404:
      return t("invalid_code_error", "Código inválido.");
    case 410:
      return t("expired_code_error", "Código expirado. Solicite um novo.");
    default:
      return resetFailedText(t);
  }
}

export const resetFailedText = (t: Translate) => t("error_reset_message", "Erro ao alterar senha. Verifique se o link/token é válido.");
