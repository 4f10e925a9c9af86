// Completes the onboarding on the server from the celebration dialog. A plan answer sends
// the user back to the plan step (the second time to the enterprises page with a word
// for support); any other failure keeps the dialog for another try.

import { useQueryClient } from "@tanstack/react-query";
import { startTransition, useRef } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { useNavigate } from "react-router";
import { useEnterpriseContext } from "../../core/enterprise/enterpriseContext";
import { queryKeys } from "../../core/query/queryKeys";
import { readSession, removeSession, writeSession } from "../../kit/storage";
import { toast } from "../../kit/toast";
import { endCelebration, forgetCompletion } from "./celebration";
import { isOnboardingFailure, type CompletionAnswer } from "./onboardingApi";
import { COMPLETE_FAILURES_KEY } from "./onboardingAnswers";
import { markStatusCompleted, refetchOnboardingStatus, useCompleteOnboarding, useOnboardingStatusKey } from "./onboardingQueries";

const SUPPORT_TOAST_MS = 12_000;
const LEGACY_TOAST_MS = 8_000;
const PLAN_ASKS_BEFORE_SUPPORT = 2;

type Outcome = { kind: "completed"; answer: CompletionAnswer } | { kind: "needs_plan" } | { kind: "failed" };

async function outcomeOf(send: () => Promise<CompletionAnswer>): Promise<Outcome> {
  try {
    const answer = await send();
    return answer.requires_plan === true ? { kind: "needs_plan" } : { kind: "completed", answer };
  } catch (error) {
    return isOnboardingFailure(error) && error.requires_plan === true ? { kind: "needs_plan" } : { kind: "failed" };
  }
}

export function useCompletion() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const queryClient = useQueryClient();
  const { enterprise } = useEnterpriseContext();
  const statusKey = useOnboardingStatusKey();
  const { mutateAsync, isPending } = useCompleteOnboarding();
  const running = useRef(false);

  // The celebration ends in the navigation's transition, so the guard never sees it ended at the old address.
  const leave = (to: string, end: () => void) =>
    startTransition(() => {
      void navigate(to);
      end();
    });

  const planNeeded = () => {
    const asks = Number(readSession(COMPLETE_FAILURES_KEY) ?? "0") + 1;
    void refetchOnboardingStatus(queryClient);
    if (asks >= PLAN_ASKS_BEFORE_SUPPORT) {
      removeSession(COMPLETE_FAILURES_KEY);
      toast.error(
        t("onboarding_setup_failed_contact_support", "Não conseguimos finalizar a configuração da sua conta. Por favor, entre em contato com o suporte."),
        { duration: SUPPORT_TOAST_MS },
      );
      leave("/manage-enterprises", endCelebration);
    } else {
      writeSession(COMPLETE_FAILURES_KEY, String(asks));
      leave("/onboarding/plan", endCelebration);
    }
  };

  const completed = (answer: CompletionAnswer) => {
    markStatusCompleted(queryClient, statusKey);
    void refetchOnboardingStatus(queryClient);
    void queryClient.invalidateQueries({ queryKey: queryKeys.environments() });
    void queryClient.invalidateQueries({ queryKey: queryKeys.folders() });
    if (answer.legacy_plan_auto_assigned === true) {
      toast.info(t("legacy_plan_migrated_toast", "Seu plano antigo foi migrado para o plano atual equivalente."), { duration: LEGACY_TOAST_MS });
    }
    leave(enterprise?.uuid ? `/c/${enterprise.uuid}` : "/", forgetCompletion);
  };

  const start = async () => {
    if (running.current) return;
    running.current = true;
    try {
      const outcome = await outcomeOf(() => mutateAsync());
      if (outcome.kind === "needs_plan") planNeeded();
      else if (outcome.kind === "completed") completed(outcome.answer);
      else toast.error(t("something_went_wrong", "Algo deu errado. Tente novamente mais tarde."));
    } finally {
      running.current = false;
    }
  };

  return { start, isBusy: isPending };
}
