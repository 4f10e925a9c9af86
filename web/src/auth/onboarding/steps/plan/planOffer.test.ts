import { describe, expect, it } from "vitest";
import type { OnboardingPlan } from "../../onboardingApi";
import { coinOf, formatPrice, memberLimitOf, offerOf, planKindOf, priceOf, serverChoice, type PlanKind } from "./planOffer";

const plain = (text: string) => text.replace(/\s/g, " ");

function plan(id: number, name: string, slug = "", brlMonthly: number | undefined = 10): OnboardingPlan {
  return { id, name, slug, info: { pricing: { brl: { monthly: brlMonthly, yearly: 100 }, usd: { monthly: 2, yearly: 20 } } } };
}

const FREE = plan(1, "Free/Grátis", "free", 0);

describe("the kind of a plan", () => {
  it.each<[string, OnboardingPlan[], number, PlanKind]>([
    ["the free plan", [FREE, plan(2, "Enterprise")], 0, "free"],
    ["an English slug", [FREE, plan(2, "Plano A", "business-monthly"), plan(3, "Plano B")], 0, "business"],
    ["a Portuguese name", [FREE, plan(2, "B"), plan(3, "C"), plan(4, "Plano Iniciante")], 2, "starter"],
    ["a name with an accent", [FREE, plan(2, "Negócio/Negócio")], 0, "business"],
    ["\"Empresa\" first in the name", [FREE, plan(2, "Empresa Plus"), plan(3, "B"), plan(4, "C")], 0, "enterprise"],
    ["\"Empresa\" inside the name", [FREE, plan(2, "Pro/Para Empresas"), plan(3, "B")], 0, "enterprise"],
    ["the first of two paid plans", [FREE, plan(2, "A"), plan(3, "B")], 0, "business"],
    ["the second of two paid plans", [FREE, plan(2, "A"), plan(3, "B")], 1, "enterprise"],
    ["the first of three", [FREE, plan(2, "A"), plan(3, "B"), plan(4, "C")], 0, "starter"],
    ["the second of four", [FREE, plan(2, "A"), plan(3, "B"), plan(4, "C"), plan(5, "D")], 1, "starter"],
    ["the third of four", [FREE, plan(2, "A"), plan(3, "B"), plan(4, "C"), plan(5, "D")], 2, "business"],
    ["the last of three", [FREE, plan(2, "A"), plan(3, "B"), plan(4, "C")], 2, "enterprise"],
    ["a single paid plan", [FREE, plan(2, "A")], 0, "starter"],
    ["the second of three when one is priced 0", [FREE, plan(2, "A", "", 0), plan(3, "B"), plan(4, "C")], 1, "business"],
    ["a plan priced 0 among paid plans", [FREE, plan(2, "A", "", 0), plan(3, "B"), plan(4, "C")], 0, "starter"],
  ])("%s", (_case, plans, paidIndex, kind) => {
    const offer = offerOf(plans);
    const target = kind === "free" ? FREE : (offer.paid[paidIndex] as OnboardingPlan);
    expect(planKindOf(target, offer)).toBe(kind);
  });
});

describe("prices", () => {
  it.each([
    ["pt-BR", "brl", "month", "R$ 10,00"],
    ["pt-BR", "brl", "year", "R$ 100,00"],
    ["pt-BR", "usd", "month", "US$ 2,00"],
    ["en", "usd", "year", "$20.00"],
    ["en-US", "brl", "month", "R$10.00"],
    ["en", "usd", "month", "$2.00"],
  ] as const)("in %s, %s per %s: %s", (language, coin, interval, text) => {
    const price = priceOf(plan(2, "A"), coin, interval);
    expect(price).not.toBeNull();
    expect(plain(formatPrice(price as number, coin, language))).toBe(text);
  });

  it.each([
    ["no pricing", { id: 2, name: "A" }],
    ["no price for the currency", { id: 2, name: "A", info: { pricing: { brl: { monthly: 10 } } } }],
    ["a price that is no number", { id: 2, name: "A", info: { pricing: { usd: { monthly: "2" as unknown as number } } } }],
  ])("has none with %s", (_case, candidate) => expect(priceOf(candidate, "usd", "month")).toBeNull());

  it("takes the currency from the page's language", () => {
    expect([coinOf("pt-BR"), coinOf("pt"), coinOf("en"), coinOf("es")]).toEqual(["brl", "brl", "usd", "usd"]);
  });
});

describe("limits and the server's choice", () => {
  it("reads the member limit from the plan's info, else the plan, else none", () => {
    expect(memberLimitOf({ id: 1, name: "", info: { limits: { members: 3 } }, limits: { members: 9 } })).toBe(3);
    expect(memberLimitOf({ id: 1, name: "", limits: { members: 9 } })).toBe(9);
    expect(memberLimitOf({ id: 1, name: "", limits: { members: null } })).toBeNull();
  });

  it("prefers the status's slug to the selected id", () => {
    const offer = offerOf([FREE, plan(2, "A", "starter"), { ...plan(3, "B"), info: { slug: "business" } }]);
    expect(serverChoice(offer, { plans: offer.plans, selected_plan_id: 2 }, { selected_plan_slug: "business" })?.id).toBe(3);
    expect(serverChoice(offer, { plans: offer.plans, selected_plan_id: 2 }, { selected_plan_slug: "gone" })?.id).toBe(2);
    expect(serverChoice(offer, { plans: offer.plans, selected_plan_id: 9 }, {})).toBeNull();
  });
});
