// "/sign-up": creates an account (optionally for an enterprise invitation, a company
// connection invitation or a chosen plan in the query), signs it in and opens the
// application.

import { zodResolver } from "@hookform/resolvers/zod";
import { useMemo, useState } from "react";
import { Controller, useForm, type Path } from "react-hook-form";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { Link, useNavigate, useSearchParams } from "react-router";
import { useAuth } from "../../core/session/AuthProvider";
import { register as registerAccount } from "../../core/session/authService";
import { PhoneInput } from "../../kit/phone/PhoneInput";
import { writeLocal } from "../../kit/storage";
import { FieldSeparator } from "../../kit/ui/field";
import { GoogleSignInButton } from "../google/GoogleSignInButton";
import { FormField, invalidProps, messageId, SubmitRow, TextField } from "../formFields";
import { EmailInput, SignUpFrame, TermsField } from "./formParts";
import {
  fieldProblems,
  SHOW_WELCOME_ONBOARDING_KEY,
  signInAfterRegistering,
  signUpBody,
  signUpRefusalText,
  type SignUpQuery,
} from "./registration";
import { signUpSchema, type SignUpFields, type Translate } from "./signUpRules";
import { useInvitedEmail } from "./useInvitedEmail";

const FORM_FIELDS: ReadonlySet<string> = new Set(["name", "email", "phone", "password", "confirmPassword", "terms"]);
const EMPTY_FORM: SignUpFields = { name: "", email: "", phone: "", password: "", confirmPassword: "", terms: false };

function signInRoute(inviteConnection: string | null): string {
  return inviteConnection ? `/login?${new URLSearchParams({ invite_connection: inviteConnection }).toString()}` : "/login";
}

export default function SignUpPage() {
  const { t } = useTranslation();
  const translate = useMemo<Translate>(() => (key, fallback) => t(key, fallback), [t]);
  const { loginUser } = useAuth();
  const navigate = useNavigate();
  const [params] = useSearchParams();
  const query: SignUpQuery = { invite: params.get("invite"), plan: params.get("plan"), inviteConnection: params.get("invite_connection") };
  const [problem, setProblem] = useState<string | null>(null);

  const schema = useMemo(() => signUpSchema(translate), [translate]);
  const {
    register,
    control,
    handleSubmit,
    setValue,
    setError,
    formState: { errors, isSubmitting },
  } = useForm<SignUpFields>({ resolver: zodResolver(schema), defaultValues: EMPTY_FORM });

  const emailLocked = useInvitedEmail(query.invite, (email) => setValue("email", email, { shouldValidate: true }));

  const showRefusal = (failure: unknown) => {
    const onForm = fieldProblems(failure).filter((problem) => FORM_FIELDS.has(problem.field));
    if (onForm.length === 0) {
      setProblem(signUpRefusalText(failure, translate));
      return;
    }
    for (const { field, error } of onForm) setError(field as Path<SignUpFields>, { type: "server", message: error });
  };

  const submit = async (form: SignUpFields) => {
    setProblem(null);
    try {
      await registerAccount(signUpBody(form, query));
    } catch (failure) {
      showRefusal(failure);
      return;
    }
    writeLocal(SHOW_WELCOME_ONBOARDING_KEY, "1");
    const signInProblem = await signInAfterRegistering(loginUser, { email: form.email, password: form.password }, translate);
    if (signInProblem) setProblem(signInProblem);
    else void navigate("/");
  };

  return (
    <SignUpFrame>
      <GoogleSignInButton />
      <FieldSeparator>{t("or_text", "ou")}</FieldSeparator>

      <form className="flex flex-col gap-4" noValidate onSubmit={(event) => void handleSubmit(submit)(event)}>
        <TextField id="sign-up-name" label={t("full_name", "Nome completo")} autoComplete="name" message={errors.name?.message} {...register("name")} />
        <FormField id="sign-up-email" label={t("email_label", "E-mail")} message={errors.email?.message}>
          <EmailInput
            id="sign-up-email"
            locked={emailLocked}
            placeholder={t("email_placeholder", "seu@email.com")}
            {...invalidProps(messageId("sign-up-email"), errors.email?.message)}
            {...register("email")}
          />
        </FormField>
        <FormField id="sign-up-phone" label={t("phone_label", "Telefone")} message={errors.phone?.message}>
          <Controller
            control={control}
            name="phone"
            render={({ field }) => <PhoneInput id="sign-up-phone" value={field.value} onChange={field.onChange} />}
          />
        </FormField>
        <TextField
          id="sign-up-password"
          label={t("pass_word", "Senha")}
          type="password"
          autoComplete="new-password"
          message={errors.password?.message}
          {...register("password")}
        />
        <TextField
          id="sign-up-confirm"
          label={t("confirm_password", "Confirmar senha")}
          type="password"
          autoComplete="new-password"
          message={errors.confirmPassword?.message}
          {...register("confirmPassword")}
        />
        <Controller
          control={control}
          name="terms"
          render={({ field }) => <TermsField id="sign-up-terms" checked={field.value} onChange={field.onChange} message={errors.terms?.message} />}
        />
        <SubmitRow problem={problem} busy={isSubmitting} label={t("register_user", "Registrar-se")} />
      </form>

      <p className="text-center text-sm text-muted-foreground">
        <Link to={signInRoute(query.inviteConnection)} className="font-medium text-primary underline-offset-4 hover:underline">
          {t("sign_here", "Entre aqui")}
        </Link>
      </p>
    </SignUpFrame>
  );
}
