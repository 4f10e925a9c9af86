// The new-password form of the password reset: the password twice, at least 6 characters
// and equal; `problem` shows above the form.

import { zodResolver } from "@hookform/resolvers/zod";
import { useMemo } from "react";
import { useForm } from "react-hook-form";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { SubmitRow, TextField } from "../formFields";
import { newPasswordSchema, type NewPasswordFields } from "./resetRules";

interface NewPasswordFormProps {
  onSubmit: (password: string) => Promise<void>;
  problem: string | null;
}

export function NewPasswordForm({ onSubmit, problem }: NewPasswordFormProps) {
  const { t } = useTranslation();
  const schema = useMemo(() => newPasswordSchema((key, fallback) => t(key, fallback)), [t]);
  const {
    register,
    handleSubmit,
    formState: { errors, isSubmitting },
  } = useForm<NewPasswordFields>({ resolver: zodResolver(schema), defaultValues: { password: "", confirmPassword: "" } });

  return (
    <form className="flex flex-col gap-4" noValidate onSubmit={(event) => void handleSubmit(({ password }) => onSubmit(password))(event)}>
      {problem && (
        <p role="alert" className="text-sm text-destructive">
          {problem}
        </p>
      )}
      <TextField
        id="new-password"
        label={t("new_password_label", "Nova senha")}
        type="password"
        autoComplete="new-password"
        message={errors.password?.message}
        {...register("password")}
      />
      <TextField
        id="new-password-confirm"
        label={t("confirm_new_password_label", "Confirme a nova senha")}
        type="password"
        autoComplete="new-password"
        message={errors.confirmPassword?.message}
        {...register("confirmPassword")}
      />
      <SubmitRow problem={null} busy={isSubmitting} label={t("change_password_btn", "Alterar senha")} busyLabel={t("resetting", "Redefinindo...")} />
    </form>
  );
}
