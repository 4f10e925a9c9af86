// "/forgot-password": the e-mailed code, then the new password, on one page. The page never
// tells whether the address has an account: the code step follows every request.

import { zodResolver } from "@hookform/resolvers/zod";
import { useMemo, useState } from "react";
import { useForm } from "react-hook-form";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { Link } from "react-router";
import { z } from "zod";
import { changePassword, requestPasswordReset, validateResetToken } from "../../core/session/authService";
import { Button } from "../../kit/ui/button";
import { AuthLayout } from "../AuthLayout";
import { CODE_LENGTH, CodeInput } from "../CodeInput";
import { SubmitRow, TextField } from "../formFields";
import { NewPasswordForm } from "./NewPasswordForm";
import { PasswordChanged } from "./PasswordChanged";
import { ResetHeading, ResetHero } from "./resetParts";
import { changeProblem, codeCheckProblem } from "./resetRules";

type Step = "request" | "password" | "success";

interface RequestFields {
  email: string;
}

export default function ForgotPasswordPage() {
  const { t } = useTranslation();
  const translate = useMemo(() => (key: string, fallback: string) => t(key, fallback), [t]);
  const [step, setStep] = useState<Step>("request");
  const [codeSent, setCodeSent] = useState(false);
  const [code, setCode] = useState("");
  const [checking, setChecking] = useState(false);
  const [problem, setProblem] = useState<string | null>(null);

  const schema = useMemo(() => z.object({ email: z.email(t("enter_a_valid_email", "Digite um e-mail válido!")) }), [t]);
  const {
    register,
    handleSubmit,
    formState: { errors, isSubmitting },
  } = useForm<RequestFields>({ resolver: zodResolver(schema), defaultValues: { email: "" } });

  /** Back to a fresh request, the address kept, with what went wrong. */
  const restart = (text: string | null) => {
    setStep("request");
    setCodeSent(false);
    setCode("");
    setProblem(text);
  };

  const checkCode = async (typed: string) => {
    if (checking) return;
    setChecking(true);
    setProblem(null);
    try {
      await validateResetToken(typed);
      setStep("password");
    } catch (failure) {
      setProblem(codeCheckProblem(failure, translate));
    } finally {
      setChecking(false);
    }
  };

  const submitRequest = async ({ email }: RequestFields) => {
    if (!codeSent) {
      setProblem(null);
      // The outcome is not shown: the page never tells whether the address exists.
      await requestPasswordReset(email).catch(() => undefined);
      setCodeSent(true);
      return;
    }
    if (code.length < CODE_LENGTH) setProblem(t("code_required_error", "Digite o código de 6 caracteres"));
    else await checkCode(code);
  };

  const submitPassword = async (password: string) => {
    try {
      await changePassword({ token_reset_password: code, password });
      setStep("success");
    } catch (failure) {
      restart(changeProblem(failure, translate));
    }
  };

  if (step === "success") {
    return (
      <AuthLayout hero={<ResetHero kind="reset" />}>
        <PasswordChanged />
      </AuthLayout>
    );
  }

  if (step === "password") {
    return (
      <AuthLayout hero={<ResetHero kind="reset" />}>
        <ResetHeading title={t("reset_password_page_title", "Redefinir senha")} subtitle={t("reset_password_page_subtitle", "Digite sua nova senha abaixo.")} />
        <NewPasswordForm onSubmit={submitPassword} problem={null} />
        <Button variant="ghost" onClick={() => restart(null)}>
          {t("go_back", "Voltar")}
        </Button>
      </AuthLayout>
    );
  }

  return (
    <AuthLayout hero={<ResetHero kind="forgot" />}>
      <ResetHeading title={t("hero_forgot_part1", "Esqueceu a senha?")} subtitle={t("hero_forgot_subtitle", "Informe seu e-mail para receber um código.")} />
      <form className="flex flex-col gap-4" noValidate onSubmit={(event) => void handleSubmit(submitRequest)(event)}>
        <TextField
          id="forgot-email"
          label={t("email_label", "E-mail")}
          type="email"
          autoComplete="email"
          readOnly={codeSent}
          placeholder={t("type_your_email", "Digite seu e-mail")}
          message={errors.email?.message}
          {...register("email")}
        />
        {codeSent && (
          <div className="flex flex-col gap-2">
            <p className="text-sm font-medium">{t("code_label", "Código de verificação")}</p>
            <CodeInput
              value={code}
              onChange={(typed) => {
                setCode(typed);
                setProblem(null);
              }}
              onComplete={(typed) => void checkCode(typed)}
              disabled={checking}
              invalid={problem !== null}
              autoFocus
              aria-label={t("code_label", "Código de verificação")}
            />
          </div>
        )}
        <SubmitRow
          problem={problem}
          busy={isSubmitting || checking}
          label={codeSent ? t("reset_btn", "Resetar senha") : t("send_code_btn", "Enviar código")}
          busyLabel={codeSent ? t("validating_code_btn", "Validando código...") : undefined}
        />
      </form>
      <p className="text-center text-sm">
        <Link to="/login" className="font-medium text-primary underline-offset-4 hover:underline">
          {t("back_to_login", "Voltar para o Login")}
        </Link>
      </p>
    </AuthLayout>
  );
}
