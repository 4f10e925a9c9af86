// "/recover-account/:uuid/:token": the e-mailed recovery link. Restores the account once per
// visit, signs it in and goes home; a refusal says why, with the way to the sign-in page.

import { useEffect, useRef, useState } from "react";
import { useTranslation } from "../kit/hooks/useTranslation";
import { useNavigate, useParams } from "react-router";
import { Button } from "../kit/ui/button";
import { Spinner } from "../kit/ui/spinner";
import { useAuth } from "../core/session/AuthProvider";
import { toast } from "../kit/toast";
import { recoverAccount, type RecoveryError } from "./recovery/recoveryService";

type Problem = "invalid" | "already-active" | "expired" | "generic";

function problemOf(failure: unknown): Problem {
  switch ((failure as Partial<RecoveryError> | null)?.status) {
    case 400:
      return "already-active";
    case 403:
      return "invalid";
    case 410:
      return "expired";
    default:
      return "generic";
  }
}

export default function RecoverAccountPage() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { uuid, token } = useParams();
  const { applyAuthSession } = useAuth();
  const [problem, setProblem] = useState<Problem | null>(uuid && token ? null : "invalid");
  const started = useRef(false);

  useEffect(() => {
    if (!uuid || !token || started.current) return;
    started.current = true;
    recoverAccount({ uuid, token }).then(
      (answer) => {
        applyAuthSession(answer);
        toast.success(t("account_restored_success", "Conta restaurada com sucesso"));
        void navigate("/", { replace: true });
      },
      (failure: unknown) => setProblem(problemOf(failure)),
    );
  }, [uuid, token, applyAuthSession, navigate, t]);

  const texts: Record<Problem, string> = {
    invalid: t("recover_account_invalid_token", "Este link de recuperação é inválido ou expirou."),
    "already-active": t("recover_account_already_active", "Esta conta já está ativa. Você pode entrar normalmente."),
    expired: t(
      "recover_account_expired",
      "O prazo de 30 dias para recuperação já passou. Esta conta não pode mais ser restaurada.",
    ),
    generic: t("recover_account_error_generic", "Não foi possível restaurar sua conta."),
  };

  return (
    <main className="flex min-h-dvh items-center justify-center bg-background p-6 text-foreground">
      <div className="flex max-w-sm flex-col items-center gap-4 text-center">
        {problem === null ? (
          <p role="status" className="flex items-center gap-2 text-muted-foreground">
            <Spinner aria-hidden />
            {t("recovering_account", "Restaurando sua conta...")}
          </p>
        ) : (
          <>
            <p role="alert">{texts[problem]}</p>
            <Button onClick={() => void navigate("/login")}>{t("go_to_login", "Ir para o login")}</Button>
          </>
        )}
      </div>
    </main>
  );
}
