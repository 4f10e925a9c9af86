// "plan": the workspace's plan. The overview of the plans, or the confirmation of the
// chosen one (the user's choice, else the server's, else the plan whose checkout was
// started before), from which the checkout starts.

import { useState } from "react";
import { useTranslation } from "../../../kit/hooks/useTranslation";
import { useEnterpriseContext } from "../../../core/enterprise/enterpriseContext";
import { Skeleton } from "../../../kit/ui/skeleton";
import { useOnboardingContext } from "../onboardingContext";
import { useOnboardingPlans, useOnboardingStatus } from "../onboardingQueries";
import { CheckoutDialog } from "./plan/CheckoutDialog";
import { forgetPendingPlan, readPendingPlan } from "./plan/pendingPlan";
import { PlanConfirmation } from "./plan/PlanConfirmation";
import { PlanOverview } from "./plan/PlanOverview";
import { coinOf, offerOf, planById, serverChoice, type Coin, type Interval } from "./plan/planOffer";
import { usePlanCheckout } from "./plan/usePlanCheckout";
import { usePlanFormat } from "./plan/usePlanFormat";
import { StepPage } from "./StepActions";

function PlanSkeleton() {
  return (
    <div aria-busy="true" data-testid="plan-skeleton" className="flex flex-col gap-4">
      <Skeleton className="h-40 w-full rounded-2xl" />
      <Skeleton className="h-6 w-40" />
      <div className="grid gap-4 md:grid-cols-2">
        <Skeleton className="h-72 rounded-2xl" />
        <Skeleton className="h-72 rounded-2xl" />
      </div>
    </div>
  );
}

export function PlanStep() {
  const { t, i18n } = useTranslation();
  const plans = useOnboardingPlans();
  const status = useOnboardingStatus();
  const { enterprise } = useEnterpriseContext();
  const answers = useOnboardingContext();
  const enterpriseUuid = enterprise?.uuid ?? answers.enterprise.uuid ?? "";
  const [interval, setInterval] = useState<Interval>("month");
  const [coin, setCoin] = useState<Coin>(() => coinOf(i18n.language));
  const [chosenId, setChosenId] = useState<number | null>(null);
  // The plan whose checkout was started before; a plan no longer offered is none.
  const [pendingId, setPendingId] = useState(() => readPendingPlan(enterpriseUuid));
  const checkout = usePlanCheckout(enterpriseUuid);
  const format = usePlanFormat(coin, interval);
  const isLoading = plans.isPending || status.isPending;
  const offer = offerOf(plans.data?.plans ?? []);
  const serverPlan = plans.data ? serverChoice(offer, plans.data, status.data) : null;

  const userPlan = planById(offer, chosenId) ?? planById(offer, pendingId);
  const chosen = serverPlan && chosenId === null ? serverPlan : userPlan;
  const prices = { interval, coin, setInterval, setCoin };
  const back = () => {
    forgetPendingPlan(enterpriseUuid);
    setPendingId(null);
    setChosenId(null);
  };

  const title = chosen ? t("confirm_your_plan", "Confirme seu plano") : t("onboarding_plan_title", "Escolha seu plano");
  const description = chosen
    ? t("confirm_your_plan_desc", "Revise os detalhes antes de continuar.")
    : t("onboarding_plan_description", "Comece grátis e mude de plano quando quiser.");

  return (
    <StepPage title={title} description={description}>
      {isLoading ? (
        <PlanSkeleton />
      ) : chosen ? (
        <PlanConfirmation
          offer={offer}
          plan={chosen}
          prices={prices}
          format={format}
          onChoose={(plan) => setChosenId(plan.id)}
          onBack={chosenId !== null || !serverPlan ? back : null}
          onConfirm={() => void checkout.start(chosen, interval, coin)}
          isProcessing={checkout.processingId !== null}
        />
      ) : offer.plans.length > 0 ? (
        <PlanOverview offer={offer} prices={prices} format={format} onChoose={(plan) => setChosenId(plan.id)} />
      ) : (
        <p className="text-sm text-muted-foreground">{t("no_plans_found", "Nenhum plano encontrado")}</p>
      )}
      {checkout.session && (
        <CheckoutDialog session={checkout.session} onComplete={checkout.completed} onFailure={checkout.checkoutFailed} onClose={checkout.close} />
      )}
    </StepPage>
  );
}
