// "/email-verified?token=…": the e-mailed link. Signs the account in with the link's token
// (replacing any current session) and goes home; a refused token goes back to the sign-in
// page after a countdown.

import { useEffect, useState } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { useNavigate, useSearchParams } from "react-router";
import { useAuth } from "../../core/session/AuthProvider";
import { Button } from "../../kit/ui/button";
import { Spinner } from "../../kit/ui/spinner";
import { VerificationFrame } from "./VerificationFrame";

const SIGN_IN_DELAY_MS = 2000;
const FAILURE_COUNTDOWN_S = 8;

type Stage = "verifying" | "verified" | "failed";

export default function EmailVerifiedPage() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const [params] = useSearchParams();
  const token = params.get("token");
  const { loginUserWithToken } = useAuth();
  const [stage, setStage] = useState<Stage>(token ? "verifying" : "failed");
  const [countdown, setCountdown] = useState(FAILURE_COUNTDOWN_S);

  useEffect(() => {
    if (!token) {
      void navigate("/login", { replace: true });
      return;
    }
    // The wait is cancelled with the effect, so the token is sent once.
    const timer = setTimeout(() => {
      loginUserWithToken(token).then(
        () => {
          setStage("verified");
          void navigate("/", { replace: true });
        },
        () => setStage("failed"),
      );
    }, SIGN_IN_DELAY_MS);
    return () => clearTimeout(timer);
  }, [token, loginUserWithToken, navigate]);

  const failedWithToken = stage === "failed" && token !== null;
  useEffect(() => {
    if (!failedWithToken) return;
    const timer = setInterval(() => setCountdown((left) => Math.max(0, left - 1)), 1000);
    return () => clearInterval(timer);
  }, [failedWithToken]);

  useEffect(() => {
    if (failedWithToken && countdown === 0) void navigate("/login", { replace: true });
  }, [failedWithToken, countdown, navigate]);

  if (stage === "failed") {
    return (
      <VerificationFrame
        eyebrow={t("verification_failed_eyebrow", "Falha na verificação")}
        title={t("something_went_wrong", "Algo deu errado. Tente novamente mais tarde.")}
        text={
          <p role="alert">
            {t("verification_failed_message", "Não foi possível verificar sua conta. Voltando ao login em {{countdown}}s.", { countdown })}
          </p>
        }
      >
        <Button type="button" onClick={() => void navigate("/login", { replace: true })}>
          {t("go_to_login", "Ir para o login")}
        </Button>
      </VerificationFrame>
    );
  }
  return (
    <VerificationFrame
      eyebrow={stage === "verified" ? t("account_verified_eyebrow", "Conta verificada") : t("verifying_eyebrow", "Verificando")}
      title={stage === "verified" ? t("email_verified_title", "E-mail verificado") : t("verifying_account", "Verificando sua conta...")}
      text={stage === "verifying" && <Spinner aria-hidden />}
    />
  );
}
