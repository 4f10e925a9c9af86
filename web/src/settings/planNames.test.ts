import { describe, expect, it } from "vitest";
import { localizePlanName, planColor } from "./planNames";

describe("localizePlanName", () => {
  it.each([
    ["Business/Negócios", "pt-BR", "Negócios"],
    ["Business/Negócios", "pt", "Negócios"],
    ["Business/Negócios", "en", "Business"],
    ["Business/Negócios", "es", "Business"],
    [" Business / Negócios ", "PT-br", "Negócios"],
    ["Business/", "pt-BR", "Business"],
    ["/Negócios", "en", "Negócios"],
    ["Enterprise", "pt-BR", "Enterprise"],
    ["", "pt-BR", ""],
    [null, "en", ""],
  ])("%j in %s is %j", (name, language, expected) => {
    expect(localizePlanName(name, language)).toBe(expected);
  });
});

describe("planColor", () => {
  it("gives each known plan its own colour and everything else the neutral one", () => {
    const neutral = planColor(null);
    const known = ["free", "starter", "business", "enterprise"].map(planColor);
    expect(new Set([...known, neutral]).size).toBe(5);
    expect(planColor(" Business ")).toBe(planColor("business"));
    expect([planColor(""), planColor(undefined), planColor("legacy"), planColor("constructor")]).toEqual([neutral, neutral, neutral, neutral]);
  });
});
