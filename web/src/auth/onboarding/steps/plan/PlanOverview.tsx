// The plan step's first view: the free plan highlighted, then the paid plans with their
// benefits and prices per member. Choosing a plan opens its confirmation.

import { useTranslation } from "../../../../kit/hooks/useTranslation";
import { BadgeBase } from "../../../../kit/ui/badge";
import { Button } from "../../../../kit/ui/button";
import { cn } from "../../../../kit/cn";
import type { OnboardingPlan } from "../../onboardingApi";
import { BenefitList } from "./BenefitList";
import { overviewKindOf, type PlanOffer } from "./planOffer";
import { PriceControls, type PriceChoice } from "./PriceControls";
import type { PlanFormat } from "./usePlanFormat";

interface PlanOverviewProps {
  offer: PlanOffer;
  prices: PriceChoice;
  format: PlanFormat;
  onChoose: (plan: OnboardingPlan) => void;
}

export function PlanOverview({ offer, prices, format, onChoose }: PlanOverviewProps) {
  const { t } = useTranslation();
  const perMember = prices.interval === "month" ? t("per_member_monthly", "por membro, mensal") : t("per_member_yearly", "por membro, anual");
  const startNow = t("start_now", "Começar agora");

  return (
    <div className="flex flex-col gap-8">
      {offer.free && (
        <section aria-label={format.name(offer.free)} className="flex flex-col gap-3 rounded-2xl border-2 border-primary bg-primary/5 p-5">
          <BadgeBase>{t("recommended_plan", "Recomendado para começar")}</BadgeBase>
          <div className="flex items-baseline justify-between gap-3">
            <h2 className="text-lg font-semibold">{format.name(offer.free)}</h2>
            <span className="text-xl font-semibold">{t("free_text", "Grátis")}</span>
          </div>
          <p className="text-sm text-muted-foreground">{t("free_plan_member_limit", "Para até 2 membros")}</p>
          <Button type="button" onClick={() => onChoose(offer.free as OnboardingPlan)}>
            {startNow}
          </Button>
        </section>
      )}
      {offer.paid.length > 0 && (
        <div className="flex flex-col gap-4">
          <h2 className="text-base font-semibold">{t("need_more_title", "Precisa de mais?")}</h2>
          <PriceControls {...prices} />
          <div className="grid gap-4 md:grid-cols-2">
            {offer.paid.map((plan, index) => {
              const kind = overviewKindOf(index);
              const price = format.price(plan);
              return (
                <section
                  key={plan.id}
                  aria-label={format.name(plan)}
                  className={cn("flex flex-col gap-4 rounded-2xl border p-5", kind === "business" && "border-primary")}
                >
                  {kind === "business" && <BadgeBase variant="secondary">{t("most_popular", "Mais popular")}</BadgeBase>}
                  <h3 className="text-lg font-semibold">{format.name(plan)}</h3>
                  {price !== null && (
                    <p>
                      <span className="text-xl font-semibold">{price}</span> <span className="text-sm text-muted-foreground">{perMember}</span>
                    </p>
                  )}
                  <BenefitList kind={kind} />
                  <Button type="button" variant="outline" className="mt-auto" onClick={() => onChoose(plan)}>
                    {startNow}
                  </Button>
                </section>
              );
            })}
          </div>
        </div>
      )}
    </div>
  );
}
