// The sign-in page ("/login" and "/login/:enterprise_uuid"): e-mail and password, Google, the
// links to registration and password reset, the recovery of an account being deleted, and the
// landing of a signed-in user where the address asks.

import { zodResolver } from "@hookform/resolvers/zod";
import { useEffect, useState } from "react";
import { useForm } from "react-hook-form";
import { useTranslation } from "../kit/hooks/useTranslation";
import { Link, useParams, useSearchParams } from "react-router";
import { z } from "zod";
import { BadgeBase } from "../kit/ui/badge";
import { Button } from "../kit/ui/button";
import { Field, FieldLabel, FieldSeparator } from "../kit/ui/field";
import { Input } from "../kit/ui/input";
import { Spinner } from "../kit/ui/spinner";
import { useAuth } from "../core/session/AuthProvider";
import { readLocal, removeLocal } from "../kit/storage";
import { AuthLayout } from "./AuthLayout";
import { DesktopUpdateDialog } from "./DesktopUpdateDialog";
import { GoogleSignInButton } from "./google/GoogleSignInButton";
import { LiveCounter } from "./LiveCounter";
import { AccountRecoveryDialog } from "./recovery/AccountRecoveryDialog";
import type { RecoveryContext } from "./recovery/AccountRecoveryFlow";
import { fetchInvitedEmail } from "../settings/invitationsApi";
import { LOGOUT_NOTICE_KEY, useSignedInLanding } from "./useSignedInLanding";

const LOGOUT_NOTICE_MS = 2_000;
const SOCIAL_LOGIN_REQUIRED = "social_login_required";

const signInSchema = z.object({
  email: z.email("Email inválido"),
  password: z.string().min(1),
});
type SignInFields = z.infer<typeof signInSchema>;

type Notice = "incorrect" | "social";

function textOrNull(value: unknown): string | null {
  return typeof value === "string" && value !== "" ? value : null;
}

/** Shown while `messageLogout` holds "true"; the key is removed 2 seconds after the page opens. */
function useLogoutNotice(): boolean {
  const [shown, setShown] = useState(() => readLocal(LOGOUT_NOTICE_KEY) === "true");
  useEffect(() => {
    const timer = setTimeout(() => {
      removeLocal(LOGOUT_NOTICE_KEY);
      setShown(false);
    }, LOGOUT_NOTICE_MS);
    return () => clearTimeout(timer);
  }, []);
  return shown;
}

function signUpRoute(inviteConnection: string | null, invite: string | null): string {
  if (inviteConnection) return `/sign-up?${new URLSearchParams({ invite_connection: inviteConnection }).toString()}`;
  if (invite) return `/sign-up?${new URLSearchParams({ invite }).toString()}`;
  return "/sign-up";
}

function SignInHero() {
  const { t } = useTranslation();
  return (
    <div className="flex flex-col gap-6">
      <p className="text-sm font-medium tracking-wide text-white/80 uppercase">
        {t("platform_all_in_one_tagline", "A plataforma tudo-em-um para o trabalho da sua equipe")}
      </p>
      <h2 className="font-display text-5xl leading-tight font-semibold">
        {t("hero_login_headline_part1", "Tudo da sua equipe")}
        <br />
        {t("hero_login_headline_part2", "em um só lugar.")}
      </h2>
      <LiveCounter />
    </div>
  );
}

export default function LoginPage() {
  const { t } = useTranslation();
  const { loginUser, isAuthenticated } = useAuth();
  const { enterprise_uuid: enterpriseUuid } = useParams();
  const [query] = useSearchParams();
  const invite = query.get("invite");
  const inviteConnection = query.get("invite_connection");
  const [notice, setNotice] = useState<Notice | null>(null);
  const [recovery, setRecovery] = useState<RecoveryContext | null>(null);
  const loggedOut = useLogoutNotice();

  useSignedInLanding({ enterpriseUuid, invite, inviteConnection, redirect: query.get("redirect") });

  const {
    register,
    handleSubmit,
    setValue,
    getValues,
    formState: { errors, isSubmitting },
  } = useForm<SignInFields>({ resolver: zodResolver(signInSchema), defaultValues: { email: "", password: "" } });

  useEffect(() => {
    if (!invite || isAuthenticated) return;
    let current = true;
    fetchInvitedEmail(invite).then(
      (email) => {
        if (current && email && !getValues("email")) setValue("email", email);
      },
      () => undefined,
    );
    return () => {
      current = false;
    };
  }, [invite, isAuthenticated, getValues, setValue]);

  const submit = async ({ email, password }: SignInFields) => {
    setNotice(null);
    try {
      // A signed-in session lands through useSignedInLanding.
      if (!(await loginUser({ email, password, invite: invite ?? undefined }))) setNotice("incorrect");
    } catch (refusal) {
      const body = (typeof refusal === "object" && refusal !== null ? refusal : {}) as Record<string, unknown>;
      if (body.code === SOCIAL_LOGIN_REQUIRED) setNotice("social");
      else if (body.can_recover === true) {
        setRecovery({ email, message: textOrNull(body.message), deletedAt: textOrNull(body.deleted_at) });
      } else setNotice("incorrect");
    }
  };

  if (isAuthenticated) {
    return (
      <div className="flex min-h-dvh items-center justify-center" role="status">
        <Spinner className="size-6" />
      </div>
    );
  }

  return (
    <AuthLayout hero={<SignInHero />}>
      <div className="flex flex-col gap-2">
        <h1 className="font-display text-3xl font-semibold">{t("log_in", "Entrar")}</h1>
        <p className="text-sm text-muted-foreground">{t("login_subtitle", "Entre para continuar no Oxel")}</p>
      </div>

      <div className="grid grid-cols-2 gap-3">
        <GoogleSignInButton />
        <Button variant="outline" size="lg" disabled className="w-full">
          Microsoft
          <BadgeBase variant="secondary">{t("coming_soon", "Em breve")}</BadgeBase>
        </Button>
      </div>

      <FieldSeparator>{t("or_text", "ou")}</FieldSeparator>

      {loggedOut && (
        <p role="status" className="rounded-lg bg-muted px-3 py-2 text-sm">
          {t("logged_out", "Você foi deslogado!")}
        </p>
      )}

      <form className="flex flex-col gap-4" noValidate onSubmit={(event) => void handleSubmit(submit)(event)}>
        <Field>
          <FieldLabel htmlFor="login-email">{t("email_label", "E-mail")}</FieldLabel>
          <Input
            id="login-email"
            type="email"
            autoComplete="email"
            placeholder={t("type_your_email", "Digite seu e-mail")}
            aria-invalid={errors.email ? true : undefined}
            aria-describedby={errors.email ? "login-email-error" : undefined}
            {...register("email")}
          />
          {errors.email && (
            <p id="login-email-error" className="text-sm text-destructive">
              {errors.email.message}
            </p>
          )}
        </Field>
        <Field>
          <div className="flex items-center justify-between">
            <FieldLabel htmlFor="login-password">{t("pass_word", "Senha")}</FieldLabel>
            <Link to="/forgot-password" className="text-sm text-primary underline-offset-4 hover:underline">
              {t("forgot_password", "Esqueceu sua senha?")}
            </Link>
          </div>
          <Input
            id="login-password"
            type="password"
            autoComplete="current-password"
            placeholder={t("type_your_password", "Digite sua senha")}
            aria-invalid={errors.password ? true : undefined}
            {...register("password")}
          />
        </Field>

        {notice && (
          <p role="alert" className="text-sm text-destructive">
            {notice === "social"
              ? t("social_login_required_message", "Essa conta usa login com Google. Toque no botão Google acima para entrar.")
              : t("incorrect_login_data", "E-mail/senha incorretos!")}
          </p>
        )}

        <Button type="submit" size="lg" disabled={isSubmitting}>
          {isSubmitting && <Spinner aria-hidden />}
          {isSubmitting ? t("load_ing", "Carregando...") : t("log_in", "Entrar")}
        </Button>
      </form>

      <p className="text-center text-sm text-muted-foreground">
        {t("no_account", "Não tem uma conta?")}{" "}
        <Link to={signUpRoute(inviteConnection, invite)} className="font-medium text-primary underline-offset-4 hover:underline">
          {t("register_user", "Registrar-se")}
        </Link>
      </p>

      <AccountRecoveryDialog context={recovery} onClose={() => setRecovery(null)} onRestored={() => setRecovery(null)} />
      <DesktopUpdateDialog />
    </AuthLayout>
  );
}
