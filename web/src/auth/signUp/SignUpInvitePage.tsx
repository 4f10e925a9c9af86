// "/sign-up/invite/:uuid": the invitation link's registration. The invited address is
// locked; an address that already had an account was added to the enterprise by the
// server, and its owner is told to sign in with the password of that account.

import { useMemo, useState } from "react";
import { Controller, useForm } from "react-hook-form";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { useNavigate, useParams } from "react-router";
import { useAuth } from "../../core/session/AuthProvider";
import { register as registerAccount } from "../../core/session/authService";
import { FormField, SubmitRow, TextField } from "../formFields";
import { EmailInput, SignUpFrame, TermsField } from "./formParts";
import { invitationRefusalText, signInAfterRegistering } from "./registration";
import { invitationPasswordProblem, type Translate } from "./signUpRules";
import { useInvitedEmail } from "./useInvitedEmail";

interface InvitationFields {
  name: string;
  email: string;
  password: string;
  confirmPassword: string;
  terms: boolean;
}

const EMPTY_FORM: InvitationFields = { name: "", email: "", password: "", confirmPassword: "", terms: false };

export default function SignUpInvitePage() {
  const { t } = useTranslation();
  const translate = useMemo<Translate>(() => (key, fallback) => t(key, fallback), [t]);
  const { loginUser } = useAuth();
  const navigate = useNavigate();
  const { uuid = "" } = useParams();
  const [problem, setProblem] = useState<string | null>(null);
  const [termsMissing, setTermsMissing] = useState(false);
  const {
    register,
    control,
    handleSubmit,
    setValue,
    formState: { isSubmitting },
  } = useForm<InvitationFields>({ defaultValues: EMPTY_FORM });

  const emailLocked = useInvitedEmail(uuid, (email) => setValue("email", email));

  const submit = async ({ name, email, password, confirmPassword, terms }: InvitationFields) => {
    setProblem(null);
    const passwordProblem = invitationPasswordProblem(password, confirmPassword, translate);
    setTermsMissing(!terms);
    if (passwordProblem) {
      setProblem(passwordProblem);
      return;
    }
    if (!terms) return;
    try {
      await registerAccount({ name, email, password, token: uuid });
    } catch (failure) {
      setProblem(invitationRefusalText(failure, translate));
      return;
    }
    const signInProblem = await signInAfterRegistering(loginUser, { email, password }, translate);
    if (signInProblem) setProblem(signInProblem);
    else void navigate("/");
  };

  return (
    <SignUpFrame>
      <form className="flex flex-col gap-4" noValidate onSubmit={(event) => void handleSubmit(submit)(event)}>
        <TextField id="invite-name" label={t("full_name", "Nome completo")} autoComplete="name" {...register("name")} />
        <FormField id="invite-email" label={t("email_label", "E-mail")}>
          <EmailInput id="invite-email" locked={emailLocked} placeholder={t("email_placeholder", "seu@email.com")} {...register("email")} />
        </FormField>
        <TextField id="invite-password" label={t("pass_word", "Senha")} type="password" autoComplete="new-password" {...register("password")} />
        <TextField
          id="invite-confirm"
          label={t("confirm_password", "Confirmar senha")}
          type="password"
          autoComplete="new-password"
          {...register("confirmPassword")}
        />
        <Controller
          control={control}
          name="terms"
          render={({ field }) => (
            <TermsField
              id="invite-terms"
              checked={field.value}
              onChange={field.onChange}
              message={termsMissing && !field.value ? t("error_terms", "Você deve aceitar os termos e condições") : undefined}
            />
          )}
        />

        <SubmitRow problem={problem} busy={isSubmitting} label={t("register_user", "Registrar-se")} />
      </form>
    </SignUpFrame>
  );
}
