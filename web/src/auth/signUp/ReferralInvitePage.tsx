// "/invite-ref/:code": a referral link. A visitor goes on to the registration carrying the
// code; someone already signed in on this browser is sent home.

import { useEffect, useRef } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { useNavigate, useParams } from "react-router";
import { useAuth } from "../../core/session/AuthProvider";
import { readStoredToken } from "../../core/session/storedSession";
import { toast } from "../../kit/toast";
import { Spinner } from "../../kit/ui/spinner";

export default function ReferralInvitePage() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { token } = useAuth();
  const { code = "" } = useParams();
  const started = useRef(false);

  useEffect(() => {
    if (started.current) return;
    started.current = true;
    if (token || readStoredToken()) {
      toast.success("Você já tem uma conta no Oxel.");
      void navigate("/");
    } else {
      void navigate(`/sign-up?invite=${encodeURIComponent(code)}`, { replace: true });
    }
  }, [code, navigate, token]);

  return (
    <main className="flex min-h-dvh items-center justify-center bg-background p-6 text-foreground">
      <p role="status" className="flex items-center gap-2 text-muted-foreground">
        <Spinner aria-hidden />
        {t("redirecting", "Redirecionando...")}
      </p>
    </main>
  );
}
