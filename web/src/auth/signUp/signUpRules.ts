// The registration forms' rules: the "/sign-up" schema and the invitation form's checks.

import { z } from "zod";

export type Translate = (key: string, fallback: string) => string;

/** "+", a digit 1 to 9, then 1 to 14 digits. */
export const INTERNATIONAL_PHONE = /^\+[1-9]\d{1,14}$/;
export const MIN_PASSWORD_LENGTH = 8;

/** At least 8 characters with a letter (A to Z, either case) and a digit. */
function hasLetterAndDigit(password: string): boolean {
  return /[A-Za-z]/.test(password) && /\d/.test(password);
}

export function signUpSchema(t: Translate) {
  return z
    .object({
      name: z.string().trim().min(1, t("error_name_required", "Nome é obrigatório.")),
      email: z.email(t("error_email_invalid", "Digite um e-mail válido.")),
      phone: z
        .string()
        .min(1, { message: t("error_phone_required", "Informe seu telefone."), abort: true })
        .regex(INTERNATIONAL_PHONE, t("error_phone_invalid", "Telefone inválido.")),
      password: z
        .string()
        .refine(
          (password) => password.length >= MIN_PASSWORD_LENGTH && hasLetterAndDigit(password),
          t("error_password_requirements", "A senha deve ter no mínimo 8 caracteres, com letra maiúscula, número e caractere especial."),
        ),
      confirmPassword: z.string().min(1, t("error_confirm_password_required", "Por favor confirme sua senha.")),
      terms: z.boolean().refine((checked) => checked, t("error_terms", "Você deve aceitar os termos e condições")),
    })
    .refine((form) => form.confirmPassword === "" || form.password === form.confirmPassword, {
      path: ["confirmPassword"],
      message: t("error_different_password", "As senhas são diferentes."),
      // Shown beside the other fields' messages, not only once they pass.
      when: () => true,
    });
}

export type SignUpFields = z.infer<ReturnType<typeof signUpSchema>>;

/** The invitation form's password problem, checked in this order, or null. */
export function invitationPasswordProblem(password: string, confirmation: string, t: Translate): string | null {
  if (password.length < MIN_PASSWORD_LENGTH) return t("error_password_quantity", "A senha deve ter no mínimo 8 caracteres.");
  if (!hasLetterAndDigit(password)) return t("error_password_contain", "A senha deve conter letras e números.");
  if (password !== confirmation) return "Senhas são diferentes.";
  return null;
}
