// "/verify-email": a signed-in account whose address is not verified types the code sent by
// e-mail or WhatsApp, asks for a new one, or changes its address or phone and gets a new
// code. An account found verified goes home.

import { useCallback, useEffect, useRef, useState } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { useNavigate } from "react-router";
import { useAuth } from "../../core/session/AuthProvider";
import type { User } from "../../core/session/user";
import { useAsRef } from "../../kit/hooks/useAsRef";
import { PhoneInput } from "../../kit/phone/PhoneInput";
import { toast } from "../../kit/toast";
import { Button } from "../../kit/ui/button";
import { Input } from "../../kit/ui/input";
import { Spinner } from "../../kit/ui/spinner";
import { CODE_LENGTH, CodeInput } from "../CodeInput";
import { AddressChange } from "./AddressChange";
import { sendSignUpConversion } from "./adsConversion";
import { useResendCooldown } from "./resendCooldown";
import { VerificationFrame } from "./VerificationFrame";
import { changeEmail, changePhone, checkVerificationCode, fetchUser, mergeUser, refusalText, requestVerificationCode } from "./verificationApi";

const HOME = "/";

/** On opening: home when verified, here or on the server; the sign-up conversion once per page load. */
function useLeaveWhenVerified(goHome: () => void) {
  const { user, updateUserContext } = useAuth();
  const userRef = useAsRef(user);
  const opened = useRef(false);

  useEffect(() => {
    if (opened.current) return;
    opened.current = true;
    const current = userRef.current;
    if (current?.email_verified_at) {
      goHome();
      return;
    }
    if (current) {
      fetchUser(current.id).then(
        (fresh) => {
          const session = userRef.current;
          if (!fresh?.email_verified_at || !session) return;
          updateUserContext(mergeUser(session, fresh));
          goHome();
        },
        () => undefined,
      );
    }
    sendSignUpConversion();
  }, [goHome, updateUserContext, userRef]);
}

export default function VerifyEmailPage() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { user, updateUserContext, logoutContext } = useAuth();
  const userRef = useAsRef(user);
  const [code, setCodeState] = useState("");
  // The typed code as of now, for a button pressed in the turn the last digit arrives.
  const codeRef = useRef("");
  const setCode = useCallback((typed: string) => {
    codeRef.current = typed;
    setCodeState(typed);
  }, []);
  const [checking, setChecking] = useState(false);
  // Set before any state: the sixth digit and the button may come in one turn.
  const checkRunning = useRef(false);
  const [sending, setSending] = useState(false);
  const [sent, setSent] = useState(false);
  const cooldown = useResendCooldown();
  const goHome = useCallback(() => void navigate(HOME, { replace: true }), [navigate]);
  useLeaveWhenVerified(goHome);

  const updateUser = (fields: Partial<User>) => {
    const current = userRef.current;
    if (current) updateUserContext({ ...current, ...fields });
  };

  const check = (typed: string) => {
    if (checkRunning.current || typed.length !== CODE_LENGTH) return;
    checkRunning.current = true;
    setChecking(true);
    checkVerificationCode(typed)
      .then(
        (answer) => {
          const current = userRef.current;
          updateUserContext(current ? mergeUser(current, answer.user) : answer.user);
          toast.success(
            answer.verified_via === "phone"
              ? t("phone_verified_success", "Telefone verificado com sucesso!")
              : t("email_verified_success", "E-mail verificado com sucesso!"),
          );
          goHome();
        },
        (failure: unknown) => {
          toast.error(refusalText(failure) ?? t("invalid_code", "Código inválido. Verifique e tente novamente."));
          setCode("");
        },
      )
      .finally(() => {
        checkRunning.current = false;
        setChecking(false);
      });
  };

  const resend = () => {
    if (sending || cooldown.seconds > 0) return;
    setSending(true);
    requestVerificationCode()
      .then(
        () => {
          setSent(true);
          setCode("");
          cooldown.start();
          toast.success(t("code_resent", "Novo código enviado!"));
        },
        () => toast.error(t("verification_email_resend_failed", "Não foi possível reenviar o e-mail.")),
      )
      .finally(() => setSending(false));
  };

  /** Sends a new address or phone; on success the session's user takes it and a new code is on its way. */
  const saveContact = async (send: () => Promise<void>, fields: Partial<User>, success: string, failureText: string) => {
    try {
      await send();
    } catch (failure) {
      toast.error(refusalText(failure) ?? failureText);
      return false;
    }
    updateUser(fields);
    setCode("");
    toast.success(success);
    return true;
  };

  const resendLabel = sending
    ? t("sending_btn", "Enviando...")
    : cooldown.seconds > 0
      ? t("resend_email_in", "Reenviar e-mail em {{seconds}}s", { seconds: cooldown.seconds })
      : t("resend_code", "Reenviar código");

  return (
    <VerificationFrame
      eyebrow={sent ? t("email_sent_eyebrow", "E-mail enviado") : t("verify_email_step_pending", "Verificação pendente")}
      title={t("verify_email_title", "Verifique seu e-mail")}
      text={t("verification_code_intro", "Digite o código de 6 dígitos que enviamos para você.")}
    >
      <div className="flex flex-col gap-3 rounded-xl border p-4">
        <AddressChange
          label={t("cadastred_email", "E-mail cadastrado")}
          current={user?.email ?? ""}
          changeLabel={t("change_email", "Alterar e-mail")}
          field={(value, onChange) => (
            <Input type="email" autoComplete="email" aria-label={t("change_email", "Alterar e-mail")} value={value} onChange={(event) => onChange(event.target.value)} />
          )}
          save={(email) =>
            saveContact(
              () => changeEmail(email),
              { email },
              t("email_updated_check_inbox", "E-mail atualizado! Verifique sua nova caixa de entrada."),
              t("email_update_failed", "Não foi possível atualizar o e-mail."),
            )
          }
        />
        <AddressChange
          label={t("cadastred_phone", "Telefone cadastrado")}
          current={user?.phone ?? ""}
          emptyText={t("no_phone_registered", "Nenhum celular")}
          changeLabel={t("change_phone", "Alterar telefone")}
          field={(value, onChange) => <PhoneInput value={value} onChange={onChange} aria-label={t("change_phone", "Alterar telefone")} />}
          save={(phone) =>
            saveContact(
              () => changePhone(phone),
              { phone },
              t("phone_updated_check", "Telefone atualizado. Enviamos um novo código."),
              t("phone_update_failed", "Não foi possível atualizar o telefone."),
            )
          }
        />
      </div>

      <CodeInput
        digitsOnly
        autoFocus
        value={code}
        onChange={setCode}
        onComplete={check}
        disabled={checking}
        aria-label={t("code_label", "Código de verificação")}
      />
      {/* Pressing it while a check runs starts none: the running check is guarded above. */}
      <Button type="button" aria-busy={checking || undefined} onClick={() => check(codeRef.current)}>
        {checking && <Spinner aria-hidden />}
        {t("activate_account", "Ativar conta")}
      </Button>
      <Button type="button" variant="outline" disabled={sending || cooldown.seconds > 0} onClick={resend}>
        {resendLabel}
      </Button>

      <div className="flex flex-col gap-1 text-sm">
        <p className="font-medium">{t("verify_email_spam_title", "Não recebeu o código?")}</p>
        <p className="text-muted-foreground">{t("verify_email_spam_hint", "Confira também a caixa de spam ou promoções.")}</p>
      </div>
      <Button type="button" variant="ghost" onClick={logoutContext}>
        {t("leave_account", "Sair da conta")}
      </Button>
    </VerificationFrame>
  );
}
