// Plan names and prices in the page's language for the chosen currency and period.

import { useTranslation } from "../../../../kit/hooks/useTranslation";
import { localizePlanName } from "../../../../settings/planNames";
import type { OnboardingPlan } from "../../onboardingApi";
import { formatPrice, priceOf, type Coin, type Interval } from "./planOffer";

export interface PlanFormat {
  name: (plan: OnboardingPlan) => string;
  /** The price per member, formatted; null when the plan has none for the currency and period. */
  price: (plan: OnboardingPlan) => string | null;
  money: (amount: number) => string;
}

export function usePlanFormat(coin: Coin, interval: Interval): PlanFormat {
  const { i18n } = useTranslation();
  const language = i18n.language;
  return {
    name: (plan) => localizePlanName(plan.name, language),
    price: (plan) => {
      const price = priceOf(plan, coin, interval);
      return price === null ? null : formatPrice(price, coin, language);
    },
    money: (amount) => formatPrice(amount, coin, language),
  };
}
