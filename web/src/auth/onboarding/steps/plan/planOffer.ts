// The plans of the onboarding as the plan step reads them: the free plan and the paid
// ones, each plan's kind, price, member limit and the server's choice.

import type { OnboardingPlan, OnboardingPlans, OnboardingStatus } from "../../onboardingApi";

export type Interval = "month" | "year";
export type Coin = "brl" | "usd";
export type PlanKind = "free" | "starter" | "business" | "enterprise";
export type PaidKind = Exclude<PlanKind, "free">;

/** The free plan's member limit when the plan names none. */
export const DEFAULT_MEMBER_LIMIT = 2;

const isPortuguese = (language: string) => language.toLowerCase().startsWith("pt");

export const coinOf = (language: string): Coin => (isPortuguese(language) ? "brl" : "usd");

/** The plan's price per member for the currency and period; null when it has none. */
export function priceOf(plan: OnboardingPlan, coin: Coin, interval: Interval): number | null {
  const prices = plan.info?.pricing?.[coin];
  const price = interval === "month" ? prices?.monthly : prices?.yearly;
  return typeof price === "number" && Number.isFinite(price) ? price : null;
}

/** Money in the currency with two decimals, in Brazilian form on Portuguese pages, else American. */
export function formatPrice(amount: number, coin: Coin, language: string): string {
  return new Intl.NumberFormat(isPortuguese(language) ? "pt-BR" : "en-US", {
    style: "currency",
    currency: coin.toUpperCase(),
    minimumFractionDigits: 2,
    maximumFractionDigits: 2,
  }).format(amount);
}

/** The plan's numeric member limit, or null for none (no limit). */
export function memberLimitOf(plan: OnboardingPlan): number | null {
  const limit = plan.info?.limits?.members ?? plan.limits?.members;
  return typeof limit === "number" && Number.isFinite(limit) ? limit : null;
}

/** The kind of a paid plan by its place among `count` paid plans. */
function kindByPosition(index: number, count: number): PaidKind {
  if (count >= 3) return index === count - 1 ? "enterprise" : index === count - 2 ? "business" : "starter";
  if (count === 2) return index === 1 ? "enterprise" : "business";
  return "starter";
}

const KIND_WORDS: ReadonlyArray<[PaidKind, readonly string[]]> = [
  ["enterprise", ["enterprise", "empresa"]],
  ["business", ["business", "negocio", "negócio"]],
  ["starter", ["starter", "iniciante"]],
];

/**
 * The kind of a plan of the confirmation: the free plan is free; a paid plan by the words
 * of its slug and name, else by its place among the paid plans priced above 0 (BRL, monthly).
 */
export function planKindOf(plan: OnboardingPlan, offer: PlanOffer): PlanKind {
  if (plan.id === offer.free?.id) return "free";
  const words = [plan.slug, plan.info?.slug, plan.name].filter(Boolean).join(" ").toLowerCase();
  const named = KIND_WORDS.find(([, kindWords]) => kindWords.some((word) => words.includes(word)));
  if (named) return named[0];
  const priced = offer.paid.filter((candidate) => (priceOf(candidate, "brl", "month") ?? 0) > 0);
  const index = priced.findIndex((candidate) => candidate.id === plan.id);
  return index < 0 ? "starter" : kindByPosition(index, priced.length);
}

/** The overview's kind of a paid plan: by its place alone, first starter, second business, the others enterprise. */
export function overviewKindOf(index: number): PaidKind {
  return index === 0 ? "starter" : index === 1 ? "business" : "enterprise";
}

export interface PlanOffer {
  plans: OnboardingPlan[];
  free: OnboardingPlan | null;
  paid: OnboardingPlan[];
}

export function offerOf(plans: readonly OnboardingPlan[]): PlanOffer {
  const [free = null, ...paid] = plans;
  return { plans: [...plans], free, paid };
}

export const planById = (offer: PlanOffer, id: number | null | undefined) => (id == null ? null : (offer.plans.find((plan) => plan.id === id) ?? null));

/** The server's choice: the plan of the status's slug, else `selected_plan_id`. */
export function serverChoice(offer: PlanOffer, answer: OnboardingPlans, status: OnboardingStatus | undefined): OnboardingPlan | null {
  const slug = status?.selected_plan_slug;
  const bySlug = slug ? offer.plans.find((plan) => plan.slug === slug || plan.info?.slug === slug) : undefined;
  return bySlug ?? planById(offer, answer.selected_plan_id);
}
