// "/auth/callback": where Google returns (through the deep link inside the desktop shell). Checks
// the state, trades the code through the API server, then signs the user in or links the
// account; a refused account that can be recovered gets the recovery panel.

import { useEffect, useRef, useState } from "react";
import { useTranslation } from "../kit/hooks/useTranslation";
import { useLocation, useNavigate, useSearchParams } from "react-router";
import { Button } from "../kit/ui/button";
import { Spinner } from "../kit/ui/spinner";
import { useAuth } from "../core/session/AuthProvider";
import { linkSocialProvider } from "../core/session/authService";
import { toast } from "../kit/toast";
import { currentGooglePlatform, googleCallbackParams, takeGoogleIntent, type GoogleIntent } from "./google/googleAuth";
import { AccountRecoveryFlow, type RecoveryContext } from "./recovery/AccountRecoveryFlow";

type Outcome =
  | { kind: "working" }
  | { kind: "failed"; intent: GoogleIntent; message: string | null }
  | { kind: "recover"; context: RecoveryContext };

function textOrNull(value: unknown): string | null {
  return typeof value === "string" && value !== "" ? value : null;
}

function failureMessage(failure: unknown): string | null {
  if (failure instanceof Error) return textOrNull(failure.message);
  return textOrNull((failure as { message?: unknown } | null)?.message);
}

function recoveryOf(failure: unknown): RecoveryContext | null {
  const refusal = (typeof failure === "object" && failure !== null ? failure : {}) as Record<string, unknown>;
  if (refusal.can_recover !== true) return null;
  return { email: textOrNull(refusal.email) ?? "", message: textOrNull(refusal.message), deletedAt: textOrNull(refusal.deleted_at) };
}

function GoogleCallback() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const [query] = useSearchParams();
  const { loginUserWithGoogle, refreshCurrentUser } = useAuth();
  const [outcome, setOutcome] = useState<Outcome>({ kind: "working" });
  const started = useRef(false);

  useEffect(() => {
    // The stored verifier is taken once: a second run would only find it gone.
    if (started.current) return;
    started.current = true;
    const code = query.get("code");
    const state = query.get("state");
    const intent = takeGoogleIntent();
    const finish = async () => {
      // Google's refusal, or a return without code or state: the error state's own text.
      if (query.get("error") || !code || !state) throw new Error("");
      const params = googleCallbackParams(currentGooglePlatform(), code, state);
      if (intent === "link") {
        await linkSocialProvider("google", { ...params });
        await refreshCurrentUser();
        toast.success(t("google_connected_success", "Conta Google conectada."));
      } else {
        await loginUserWithGoogle({ ...params });
      }
      void navigate("/", { replace: true });
    };
    finish().catch((failure: unknown) => {
      const context = intent === "login" ? recoveryOf(failure) : null;
      setOutcome(context ? { kind: "recover", context } : { kind: "failed", intent, message: failureMessage(failure) });
    });
  }, [query, loginUserWithGoogle, refreshCurrentUser, navigate, t]);

  const goToLogin = () => void navigate("/login", { replace: true });

  return (
    <main className="flex min-h-dvh items-center justify-center bg-background p-6 text-foreground">
      <div className="flex w-full max-w-sm flex-col items-center gap-4 text-center">
        {outcome.kind === "working" && (
          <p role="status" className="flex items-center gap-2 text-muted-foreground">
            <Spinner aria-hidden />
            {t("confirming_identity", "Confirmando sua identidade...")}
          </p>
        )}
        {outcome.kind === "failed" && (
          <>
            <p role="alert" className="text-destructive">
              {outcome.message ?? t("google_login_error", "Não foi possível entrar com o Google.")}
            </p>
            {outcome.intent === "link" ? (
              <Button onClick={() => void navigate("/", { replace: true })}>{t("go_back", "Voltar")}</Button>
            ) : (
              <Button onClick={goToLogin}>{t("go_to_login", "Ir para o login")}</Button>
            )}
          </>
        )}
        {outcome.kind === "recover" && (
          <div className="w-full rounded-2xl border p-6 text-left">
            <AccountRecoveryFlow
              context={outcome.context}
              variant="panel"
              onCancel={goToLogin}
              onRestored={() => void navigate("/", { replace: true })}
              titleAs="h1"
            />
          </div>
        )}
      </div>
    </main>
  );
}

/** Each return from Google is handled afresh, also one that arrives while the page shows the last. */
export default function GoogleCallbackPage() {
  const { search } = useLocation();
  return <GoogleCallback key={search} />;
}
