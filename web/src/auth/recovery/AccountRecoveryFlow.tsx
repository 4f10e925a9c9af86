// The two steps of recovering an account whose deletion was asked for: confirm (the days left,
// then a code is e-mailed) and code (six characters, checked as soon as they are typed). Shown
// in a dialog by the sign-in page and as a panel by the Google callback page.

import type { ElementType } from "react";
import { useState } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { Button } from "../../kit/ui/button";
import { Spinner } from "../../kit/ui/spinner";
import { useAuth } from "../../core/session/AuthProvider";
import type { SignInAnswer } from "../../core/session/user";
import { toast } from "../../kit/toast";
import { CodeInput } from "../CodeInput";
import { recoverAccount, requestRecovery, validateRecoveryCode, type RecoveryError } from "./recoveryService";
import { deadlineText, recoveryProblem, requestedAtText, validationProblem, type CodeProblem } from "./recoveryTexts";

/** What a refused sign-in tells about the account. No password: recovery never needs it. */
export interface RecoveryContext {
  email: string;
  message: string | null;
  deletedAt: string | null;
}

interface AccountRecoveryFlowProps {
  context: RecoveryContext;
  /** "dialog" on the sign-in page, "panel" on the Google callback page. */
  variant: "dialog" | "panel";
  onCancel: () => void;
  /** Called once the account is restored and its session applied. */
  onRestored: () => void;
  titleAs?: ElementType;
  descriptionAs?: ElementType;
}

const DEADLINE_DEFAULTS = {
  recovery_days: "Sua conta está em processo de exclusão, você tem {{days}} dias para recuperá-la.",
  recovery_day: "Sua conta está em processo de exclusão, você tem {{days}} dia para recuperá-la.",
};

const statusOf = (failure: unknown) => (failure as Partial<RecoveryError> | null)?.status ?? 500;

/** The restored account's sign-in, or what was wrong with the code. */
async function restoreWithCode(email: string, code: string): Promise<SignInAnswer | CodeProblem> {
  try {
    await validateRecoveryCode(email, code);
  } catch (failure) {
    return validationProblem(statusOf(failure));
  }
  try {
    return await recoverAccount({ email, token: code });
  } catch (failure) {
    return recoveryProblem(statusOf(failure));
  }
}

function useProblemText() {
  const { t } = useTranslation();
  return (problem: CodeProblem) =>
    ({
      invalid: t("invalid_code_error", "Código inválido."),
      expired: t("expired_code_error", "Código expirado. Solicite um novo."),
      generic: t("recover_account_error_generic", "Não foi possível restaurar sua conta."),
    })[problem];
}

export function AccountRecoveryFlow({
  context,
  variant,
  onCancel,
  onRestored,
  titleAs: Title = "h2",
  descriptionAs: Description = "p",
}: AccountRecoveryFlowProps) {
  const { t } = useTranslation();
  const { applyAuthSession } = useAuth();
  const problemText = useProblemText();
  const [step, setStep] = useState<"confirm" | "code">("confirm");
  const [requesting, setRequesting] = useState(false);
  const [code, setCode] = useState("");
  const [checking, setChecking] = useState(false);
  const [problem, setProblem] = useState<CodeProblem | null>(null);

  const cancelLabel = variant === "dialog" ? t("cancel", "Cancelar") : t("go_to_login", "Ir para o login");

  const askForCode = async () => {
    setRequesting(true);
    try {
      await requestRecovery(context.email);
      toast.success(t("recovery_email_sent", "E-mail de recuperação enviado"));
      setStep("code");
    } catch (failure) {
      if (variant === "dialog") console.error("[recovery] pedido de recuperação falhou:", failure);
      else toast.error(t("an_unexpected_error_occurred", "Ocorreu um erro inesperado."));
    } finally {
      setRequesting(false);
    }
  };

  const checkCode = async (typed: string) => {
    setChecking(true);
    setProblem(null);
    const outcome = await restoreWithCode(context.email, typed);
    setChecking(false);
    if (typeof outcome === "string") {
      setProblem(outcome);
      return;
    }
    applyAuthSession(outcome);
    toast.success(t("account_restored_success", "Conta restaurada com sucesso"));
    onRestored();
  };

  const typeCode = (typed: string) => {
    setCode(typed);
    setProblem(null);
  };

  if (step === "code") {
    return (
      <div className="flex flex-col gap-4">
        <div className="flex flex-col gap-2">
          <Title className="text-lg font-semibold">{t("code_label", "Código de verificação")}</Title>
          <Description className="text-sm text-muted-foreground">
            {t("recovery_code_sent_to_email", "Enviamos um código de recuperação para o seu e-mail.")}
          </Description>
        </div>
        <CodeInput
          value={code}
          onChange={typeCode}
          onComplete={(typed) => void checkCode(typed)}
          disabled={checking}
          invalid={problem !== null}
          autoFocus
          aria-label={t("code_label", "Código de verificação")}
        />
        {checking && (
          <p className="flex items-center justify-center gap-2 text-sm text-muted-foreground" role="status">
            <Spinner aria-hidden />
            {t("validating_code_btn", "Validando código...")}
          </p>
        )}
        {problem && (
          <p className="text-center text-sm text-destructive" role="alert">
            {problemText(problem)}
          </p>
        )}
        <div className="flex justify-end gap-2">
          {variant === "panel" ? (
            <Button variant="outline" onClick={() => setStep("confirm")} disabled={checking}>
              {t("go_back", "Voltar")}
            </Button>
          ) : (
            <Button variant="outline" onClick={onCancel} disabled={checking}>
              {cancelLabel}
            </Button>
          )}
        </div>
      </div>
    );
  }

  const deadline = deadlineText(context.message);
  return (
    <div className="flex flex-col gap-4">
      <div className="flex flex-col gap-2">
        <Title className="text-lg font-semibold">{t("account_in_deletion_process", "Conta em processo de exclusão")}</Title>
        <Description className="text-sm text-muted-foreground">
          {t("account_in_deletion_desc", "Você solicitou a exclusão desta conta. Ainda dá para recuperar")}
        </Description>
      </div>
      <dl className="grid gap-3 rounded-xl bg-muted p-4 text-sm">
        <div>
          <dt className="font-medium">{t("deadline_recovery", "Prazo de recuperação")}</dt>
          <dd className="text-muted-foreground">
            {typeof deadline === "string" ? deadline : t(deadline.key, { days: deadline.days, defaultValue: DEADLINE_DEFAULTS[deadline.key] })}
          </dd>
        </div>
        {variant === "dialog" && (
          <div>
            <dt className="font-medium">{t("solicitation_date", "Solicitação em")}</dt>
            <dd className="text-muted-foreground">{requestedAtText(context.deletedAt)}</dd>
          </div>
        )}
      </dl>
      {variant === "dialog" && (
        <p className="text-sm text-muted-foreground">
          {t("desc_recovery", "Ao clicar em recuperar será enviado um código para o seu e-mail")}
        </p>
      )}
      <div className="flex flex-col-reverse gap-2 sm:flex-row sm:justify-end">
        <Button variant="outline" onClick={onCancel} disabled={requesting}>
          {cancelLabel}
        </Button>
        <Button onClick={() => void askForCode()} disabled={requesting}>
          {requesting && <Spinner aria-hidden />}
          {requesting ? "Recuperando..." : t("recover_my_account", "Recuperar minha conta")}
        </Button>
      </div>
    </div>
  );
}
