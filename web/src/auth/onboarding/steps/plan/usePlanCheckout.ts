// The plan step's checkout: the invitations not sent yet go first, the plan is kept as
// pending, and the billing server's answer decides: the embedded checkout in a dialog, a
// plan already set, or an address to open. A completed payment ends the step once.

import { useQueryClient } from "@tanstack/react-query";
import { useRef, useState } from "react";
import { useTranslation } from "../../../../kit/hooks/useTranslation";
import { useEnterpriseContext } from "../../../../core/enterprise/enterpriseContext";
import { openExternal } from "../../../../core/externalLinks";
import { toast } from "../../../../kit/toast";
import { checkout } from "../../../../settings/checkout";
import type { OnboardingPlan } from "../../onboardingApi";
import { useOnboardingNav } from "../../onboardingNav";
import { refetchOnboardingStatus } from "../../onboardingQueries";
import { useSendInvitations } from "../../useSendInvitations";
import { forgetPendingPlan, storePendingPlan } from "./pendingPlan";
import type { Coin, Interval } from "./planOffer";

export interface CheckoutSession {
  clientSecret: string;
  publishableKey: string;
}

export function usePlanCheckout(enterpriseUuid: string) {
  const { t } = useTranslation();
  const queryClient = useQueryClient();
  const { refreshEnterprise } = useEnterpriseContext();
  const { goNext } = useOnboardingNav();
  const sendInvitations = useSendInvitations();
  const [processingId, setProcessingId] = useState<number | null>(null);
  const [session, setSession] = useState<CheckoutSession | null>(null);
  const open = useRef<CheckoutSession | null>(null);
  const busy = useRef(false);

  const showSession = (next: CheckoutSession | null) => {
    open.current = next;
    setSession(next);
  };
  const failed = () => toast.error(t("error_updating_plan", "Não foi possível atualizar o plano."));
  const planTaken = (message: string) => {
    toast.success(message);
    void refreshEnterprise();
    void goNext(() => refetchOnboardingStatus(queryClient));
  };

  const start = async (plan: OnboardingPlan, interval: Interval, coin: Coin) => {
    if (busy.current) return;
    busy.current = true;
    setProcessingId(plan.id);
    try {
      await sendInvitations().catch((error: unknown) => console.error("Falha ao enviar convites do onboarding (planos):", error));
      storePendingPlan(enterpriseUuid, plan.id);
      const answer = await checkout({ planId: plan.id, interval, coin, enterpriseUuid: enterpriseUuid || undefined });
      const address = answer.checkout?.url || answer.success_url;
      if (answer.client_secret) showSession({ clientSecret: answer.client_secret, publishableKey: answer.publishable_key ?? "" });
      else if (answer.skiped_stripe === true) planTaken(t("free_plan_selected_successfully", "Plano selecionado com sucesso!"));
      else if (address) void openExternal(address);
      else failed();
    } catch {
      failed();
    } finally {
      busy.current = false;
      setProcessingId(null);
    }
  };

  /** The payment of the open dialog completed; a second report changes nothing. */
  const completed = () => {
    if (!open.current) return;
    showSession(null);
    forgetPendingPlan(enterpriseUuid);
    planTaken(t("plan_activated_successfully", "Plano ativado com sucesso!"));
  };

  /** The dialog's checkout could not be had: it closes with a word, the pending plan stays. */
  const checkoutFailed = () => {
    if (!open.current) return;
    showSession(null);
    failed();
  };

  return { start, processingId, session, completed, checkoutFailed, close: () => showSession(null) };
}
