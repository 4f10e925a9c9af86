// The chosen plan's confirmation: every plan to switch to, the chosen plan's benefits, and
// the order summary with the invitations (editable as on the team step) against the free
// plan's member limit.

import { TriangleAlert } from "lucide-react";
import { useTranslation } from "../../../../kit/hooks/useTranslation";
import { cn } from "../../../../kit/cn";
import { BadgeBase } from "../../../../kit/ui/badge";
import { Button } from "../../../../kit/ui/button";
import { Spinner } from "../../../../kit/ui/spinner";
import type { OnboardingPlan } from "../../onboardingApi";
import { useOnboardingContext } from "../../onboardingContext";
import { InvitationEditor, useInvitationDraft } from "../../../../settings/InvitationEditor";
import { BenefitList } from "./BenefitList";
import { PLAN_TAGLINES } from "./planBenefits";
import { DEFAULT_MEMBER_LIMIT, memberLimitOf, planKindOf, priceOf, type PlanOffer } from "./planOffer";
import { PriceControls, type PriceChoice } from "./PriceControls";
import type { PlanFormat } from "./usePlanFormat";

interface PlanConfirmationProps {
  offer: PlanOffer;
  plan: OnboardingPlan;
  prices: PriceChoice;
  format: PlanFormat;
  onChoose: (plan: OnboardingPlan) => void;
  /** Offered only for a plan the user chose here. */
  onBack: (() => void) | null;
  onConfirm: () => void;
  isProcessing: boolean;
}

function PlanChoices({ offer, plan, prices, format, onChoose }: Pick<PlanConfirmationProps, "offer" | "plan" | "prices" | "format" | "onChoose">) {
  const { t } = useTranslation();
  const perUser = prices.interval === "month" ? t("per_user_month_short", "/usuário/mês") : t("per_user_year_short", "/usuário/ano");
  const recommended = offer.paid[1];
  return (
    <div className="flex flex-col gap-3">
      <PriceControls {...prices} />
      <ul className="flex flex-col gap-2">
        {offer.plans.map((candidate) => {
          const tagline = PLAN_TAGLINES[planKindOf(candidate, offer)];
          const price = candidate.id === offer.free?.id ? t("free_text", "Grátis") : format.price(candidate);
          return (
            <li key={candidate.id}>
              <button
                type="button"
                aria-pressed={candidate.id === plan.id}
                onClick={() => onChoose(candidate)}
                className={cn(
                  "flex w-full items-center gap-3 rounded-xl border px-4 py-3 text-left text-sm",
                  candidate.id === plan.id && "border-primary bg-primary/5",
                )}
              >
                <span className="flex min-w-0 flex-1 flex-col">
                  <span className="flex items-center gap-2 font-medium">
                    {format.name(candidate)}
                    {candidate.id === recommended?.id && <BadgeBase variant="secondary">{t("recommended_badge", "Recomendado")}</BadgeBase>}
                  </span>
                  <span className="text-muted-foreground">{t(tagline.key, tagline.text)}</span>
                </span>
                {price !== null && (
                  <span className="text-right">
                    <span className="font-semibold">{price}</span>
                    {candidate.id !== offer.free?.id && <span className="text-muted-foreground">{perUser}</span>}
                  </span>
                )}
              </button>
            </li>
          );
        })}
      </ul>
    </div>
  );
}

export function PlanConfirmation({ offer, plan, prices, format, onChoose, onBack, onConfirm, isProcessing }: PlanConfirmationProps) {
  const { t } = useTranslation();
  const { invites, addInvite, removeInvite } = useOnboardingContext();
  const draft = useInvitationDraft(invites, addInvite);
  const isFree = plan.id === offer.free?.id;
  const members = 1 + invites.length;
  const shownLimit = memberLimitOf(plan);
  const limit = shownLimit ?? DEFAULT_MEMBER_LIMIT;
  const overLimit = isFree && members > limit;
  const price = priceOf(plan, prices.coin, prices.interval);
  const perPeriod = prices.interval === "month" ? t("per_month", "por mês") : t("per_year", "por ano");

  return (
    <div className="flex flex-col gap-6">
      <PlanChoices offer={offer} plan={plan} prices={prices} format={format} onChoose={onChoose} />
      <BenefitList kind={planKindOf(plan, offer)} />
      <section aria-label={t("order_summary", "Resumo do pedido")} className="flex flex-col gap-3 rounded-2xl border p-5 text-sm">
        <h2 className="text-base font-semibold">{t("order_summary", "Resumo do pedido")}</h2>
        <p className="flex justify-between">
          <span>{t("members_text", "Membros")}</span>
          <span data-testid="member-count">{shownLimit === null ? members : `${members}/${shownLimit}`}</span>
        </p>
        <InvitationEditor draft={draft} invites={invites} onRemove={removeInvite} hideField={isFree && members >= limit} />
        {overLimit && (
          <div role="alert" className="flex gap-2 rounded-lg border border-destructive/40 bg-destructive/5 p-3 text-destructive">
            <TriangleAlert aria-hidden className="size-4 shrink-0" />
            <div>
              <p className="font-medium">{t("free_plan_limit_title", "Limite do plano grátis")}</p>
              <p>{t("free_plan_limit_desc", "O plano grátis permite até {{limit}} membros. Remova alguns ou escolha outro plano.", { limit })}</p>
            </div>
          </div>
        )}
        {!isFree && price !== null && (
          <p className="flex justify-between text-muted-foreground">
            <span>
              {format.money(price)} × {members}
            </span>
          </p>
        )}
        <p className="flex justify-between border-t pt-3 font-semibold">
          <span>{t("total_text", "Total")}</span>
          <span data-testid="order-total">
            {isFree ? t("free_text", "Grátis") : price === null ? "" : `${format.money(price * members)} ${perPeriod}`}
          </span>
        </p>
      </section>
      <div className="sticky bottom-0 mt-auto flex gap-3 border-t bg-background py-4 sm:static sm:border-0 sm:bg-transparent">
        {onBack && (
          <Button type="button" variant="outline" disabled={isProcessing} onClick={onBack}>
            {t("go_back", "Voltar")}
          </Button>
        )}
        <Button type="button" className="ml-auto" disabled={overLimit || isProcessing} onClick={onConfirm}>
          {isProcessing && <Spinner aria-hidden />}
          {t("start_with_plan", "Começar com o plano {{planName}}", { planName: format.name(plan) })}
        </Button>
      </div>
    </div>
  );
}
