// "/reset-password?token=": the reset link sets the new password directly.

import { useState } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { Navigate, useSearchParams } from "react-router";
import { changePassword } from "../../core/session/authService";
import { AuthLayout } from "../AuthLayout";
import { NewPasswordForm } from "./NewPasswordForm";
import { PasswordChanged } from "./PasswordChanged";
import { ResetHeading, ResetHero } from "./resetParts";
import { resetFailedText } from "./resetRules";

export default function ResetPasswordPage() {
  const { t } = useTranslation();
  const [params] = useSearchParams();
  const token = params.get("token");
  const [changed, setChanged] = useState(false);
  const [problem, setProblem] = useState<string | null>(null);

  if (!token) return <Navigate to="/login" replace />;

  const submit = async (password: string) => {
    setProblem(null);
    try {
      await changePassword({ token_reset_password: token, password });
      setChanged(true);
    } catch {
      setProblem(resetFailedText((key, fallback) => t(key, fallback)));
    }
  };

  return (
    <AuthLayout hero={<ResetHero kind="reset" />}>
      {changed ? (
        <PasswordChanged />
      ) : (
        <>
          <ResetHeading
            title={t("reset_password_page_title", "Redefinir senha")}
            subtitle={t("reset_password_page_subtitle", "Digite sua nova senha abaixo.")}
          />
          <NewPasswordForm onSubmit={submit} problem={problem} />
        </>
      )}
    </AuthLayout>
  );
}
