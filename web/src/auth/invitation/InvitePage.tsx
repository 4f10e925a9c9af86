// "/invite/:uuid": accepts an enterprise invitation for the signed-in user as soon as the
// page opens and lands on the invitations tab. An acceptance whose answer never arrived is
// confirmed through the server's last-enterprise reference; a refusal says why, and an
// invitation sent to another address offers to sign in with that one.

import { useQueryClient } from "@tanstack/react-query";
import { useEffect, useRef, useState } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { useNavigate, useParams } from "react-router";
import { SELECTED_ENTERPRISE_KEY } from "../../core/enterprise/EnterpriseContextProvider";
import { useEnterpriseContext, type Enterprise } from "../../core/enterprise/enterpriseContext";
import { enterpriseKeys } from "../../core/enterprise/enterpriseKeys";
import { fetchServerLastEnterprise } from "../../core/enterprise/fallbackEnterprise";
import { failureStatus, readHttpFailure } from "../../core/http/httpFailure";
import { queryKeys } from "../../core/query/queryKeys";
import { useAuth } from "../../core/session/AuthProvider";
import { useAsRef } from "../../kit/hooks/useAsRef";
import { readLocal, readSession, removeSession, writeSession } from "../../kit/storage";
import { toast } from "../../kit/toast";
import { Button } from "../../kit/ui/button";
import { Spinner } from "../../kit/ui/spinner";
import { acceptInvitationByUuid, fetchInvitedEmail } from "../../settings/invitationsApi";
import { VerificationFrame } from "../verification/VerificationFrame";

const UUID_LENGTH = 36;
const INVITATIONS_TAB = "/manage-enterprises?tab=convites";
const REFERENCE_READS = 3;
const REFERENCE_WAIT_MS = 1500;
const ACCEPTED = "Convite aceito com sucesso!";

type View =
  | { kind: "processing" }
  | { kind: "unavailable"; message: string }
  | { kind: "wrong-account"; invitedEmail: string; userEmail: string };

const wait = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));
const sameAddress = (a: string, b: string) => a.trim().toLowerCase() === b.trim().toLowerCase();
const hasSession = () => Boolean(readSession("token") ?? readLocal("token"));

function enterpriseWithUuid(value: unknown): Enterprise | null {
  const uuid = (value as { uuid?: unknown } | null)?.uuid;
  return typeof uuid === "string" && uuid !== "" ? (value as Enterprise) : null;
}

/** A failure that never got an answer (no connection, a time-out). */
const unanswered = (failure: unknown) => failureStatus(failure) === undefined;

/** The enterprise the reference says was joined, read up to three times 1.5 s apart; null after three misses. */
async function confirmedEnterprise(): Promise<Enterprise | null> {
  for (let read = 1; read <= REFERENCE_READS; read += 1) {
    const reference = await fetchServerLastEnterprise();
    const enterprise = reference?.inviteAccepted === true ? enterpriseWithUuid(reference.invitedEnterprise) : null;
    if (enterprise) return enterprise;
    if (read < REFERENCE_READS) await wait(REFERENCE_WAIT_MS);
  }
  return null;
}

export default function InvitePage() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { uuid = "" } = useParams();
  const queryClient = useQueryClient();
  const { user, logoutContext } = useAuth();
  const { applyEnterpriseState } = useEnterpriseContext();
  const [view, setView] = useState<View>(uuid ? { kind: "processing" } : { kind: "unavailable", message: "Link de convite inválido." });
  const [attempt, setAttempt] = useState(0);
  const ranAttempt = useRef(-1);
  const latest = useAsRef({ user, applyEnterpriseState, navigate, t });

  useEffect(() => {
    if (ranAttempt.current === attempt) return;
    ranAttempt.current = attempt;
    const { navigate: go } = latest.current;

    const open = (enterprise: Enterprise) => {
      writeSession(SELECTED_ENTERPRISE_KEY, JSON.stringify(enterprise));
      if (enterprise.id !== undefined && enterprise.name) latest.current.applyEnterpriseState(enterprise);
      void go(INVITATIONS_TAB, { replace: true });
    };
    const confirm = async (announce: boolean) => {
      const enterprise = await confirmedEnterprise();
      if (!enterprise) {
        toast.error("Não foi possível concluir o convite. Tente novamente.");
        void go("/", { replace: true });
        return;
      }
      if (announce) toast.success(ACCEPTED);
      open(enterprise);
    };
    const refuse = async (failure: unknown) => {
      const { body } = readHttpFailure(failure);
      const message = [body?.message, body?.error].find((text): text is string => typeof text === "string" && text !== "") ?? "";
      const userEmail = latest.current.user?.email ?? "";
      const invitedEmail = await fetchInvitedEmail(uuid).catch(() => null);
      if (invitedEmail && userEmail && !sameAddress(invitedEmail, userEmail)) setView({ kind: "wrong-account", invitedEmail, userEmail });
      else setView({ kind: "unavailable", message });
    };

    if (!hasSession()) {
      void go(`/login?invite=${encodeURIComponent(uuid)}`, { replace: true });
      return;
    }
    if (!uuid) return;
    if (uuid.length !== UUID_LENGTH) {
      toast.info("Você já tem uma conta no Oxel.");
      void go("/", { replace: true });
      return;
    }
    removeSession(SELECTED_ENTERPRISE_KEY);
    removeSession("selectedEnvironment");
    acceptInvitationByUuid(uuid).then(
      (joined) => {
        void queryClient.invalidateQueries({ queryKey: enterpriseKeys.enterprises() });
        void queryClient.invalidateQueries({ queryKey: queryKeys.role() });
        toast.success(ACCEPTED);
        const enterprise = enterpriseWithUuid(joined);
        if (enterprise) open(enterprise);
        else void confirm(false);
      },
      // Without an answer the acceptance may still have reached the server: only the
      // reference's confirmation announces it.
      (failure: unknown) => void (unanswered(failure) ? confirm(true) : refuse(failure)),
    );
  }, [attempt, uuid, queryClient, latest]);

  const tryAgain = () => {
    setView({ kind: "processing" });
    setAttempt((current) => current + 1);
  };

  const switchAccount = () => {
    logoutContext();
    void navigate(`/login?invite=${encodeURIComponent(uuid)}`, { replace: true });
  };

  if (view.kind === "wrong-account") {
    return (
      <VerificationFrame
        title={t("invite_wrong_account_title", "Você está em outra conta")}
        text={t("invite_wrong_account_desc", "Este convite foi enviado para outro e-mail. Para aceitar, saia e entre com a conta do convite.")}
      >
        <dl className="flex flex-col gap-2 rounded-xl border p-4 text-sm">
          <dt className="text-muted-foreground">{t("invite_sent_to", "Convite enviado para")}</dt>
          <dd className="font-medium">{view.invitedEmail}</dd>
          <dt className="text-muted-foreground">{t("you_are_logged_as", "Você está conectado como")}</dt>
          <dd className="font-medium">{view.userEmail}</dd>
        </dl>
        <Button type="button" onClick={switchAccount}>
          {t("invite_switch_account", "Sair e entrar com a conta do convite")}
        </Button>
      </VerificationFrame>
    );
  }
  if (view.kind === "unavailable") {
    return (
      <VerificationFrame
        title={t("invite_unavailable_title", "Convite indisponível")}
        text={t("invite_unavailable_desc", "Este convite pode ter expirado, já ter sido aceito, ou não ser para esta conta.")}
      >
        {view.message && <p role="alert">{view.message}</p>}
        <Button type="button" onClick={tryAgain}>
          {t("try_again", "Tentar novamente")}
        </Button>
        <Button type="button" variant="outline" onClick={() => void navigate("/", { replace: true })}>
          {t("go_to_home", "Ir para o início")}
        </Button>
      </VerificationFrame>
    );
  }
  return (
    <VerificationFrame
      title="Processando seu convite..."
      text="Aguarde um momento enquanto validamos seu acesso à plataforma."
    >
      <Spinner aria-hidden className="mx-auto" />
    </VerificationFrame>
  );
}
