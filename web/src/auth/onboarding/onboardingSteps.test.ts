import { describe, expect, it } from "vitest";
import type { OnboardingStatus } from "./onboardingApi";
import { readAnswers, defaultAnswers } from "./onboardingAnswers";
import {
  activeSteps,
  completedKeys,
  correctedStep,
  isClickable,
  nextStep,
  placementOf,
  previousStep,
  stageOf,
  stepOfStage,
  type StepKey,
} from "./onboardingSteps";
import { statusAt } from "./testing";

const keys = (status: OnboardingStatus) => activeSteps(status).map((step) => step.key);

describe("the wizard's steps", () => {
  it("leaves out an ignored step from the rail, next and back", () => {
    const status = statusAt("invite_member", { invite_member: "ignore", plan: "ignore" });
    const steps = activeSteps(status);
    expect(keys(status)).toEqual(["welcome", "usage_type", "update_enterprise", "create_environment", "tips"]);
    expect(nextStep(steps, "update_enterprise")).toBe("create_environment");
    expect(previousStep(steps, "create_environment")).toBe("update_enterprise");
    expect(previousStep(steps, "welcome")).toBeNull();
    // The stage of an ignored step is the next active one.
    expect(placementOf(status, false).stageStep).toBe("create_environment");
  });

  it.each<[string, OnboardingStatus, StepKey]>([
    ["next_stage first", { next_stage: "plan", onboarding: { stage: "invite_member" } }, "plan"],
    ["the record's stage", { onboarding: { stage: "create_environment" } }, "create_environment"],
    ["update_enterprise as the usage step", { next_stage: "update_enterprise" }, "usage_type"],
    ["a completion due", { completed: "pending" }, "tips"],
    ["an unknown stage", { next_stage: "somewhere" }, "welcome"],
    ["no stage at all", {}, "welcome"],
  ])("maps %s to its step", (_case, status, step) => {
    expect(stepOfStage(stageOf(status))).toBe(step);
  });

  it.each<[string, StepKey | null, OnboardingStatus, boolean, StepKey, boolean, StepKey | null]>([
    ["an address naming no step", null, statusAt("invite_member"), false, "invite_member", false, "invite_member"],
    ["a step beyond the server's, on opening", "plan", statusAt("invite_member"), false, "invite_member", true, "invite_member"],
    ["a step beyond the farthest reached, later", "plan", statusAt("invite_member"), false, "invite_member", false, "invite_member"],
    ["a step before the server's, on opening", "welcome", statusAt("create_environment"), false, "create_environment", true, "create_environment"],
    ["a step before the server's, later", "usage_type", statusAt("create_environment"), false, "create_environment", false, null],
    ["the welcome step after registration", "welcome", statusAt("create_environment"), true, "create_environment", true, null],
    ["no step after registration", null, statusAt("create_environment"), true, "create_environment", false, "welcome"],
    ["a step reached ahead of the server", "update_enterprise", statusAt("update_enterprise"), false, "update_enterprise", false, null],
    ["an ignored step", "plan", statusAt("create_environment", { plan: "ignore" }), false, "tips", false, "create_environment"],
  ])("corrects %s", (_case, address, status, showWelcome, farthest, isFirst, expected) => {
    expect(correctedStep(address, placementOf(status, showWelcome), farthest, activeSteps(status), isFirst)).toBe(expected);
  });

  it("shows as done the steps before the farthest and those the server completed", () => {
    const status = statusAt("create_environment", { invite_member: "completed" });
    expect(completedKeys(status, "update_enterprise")).toEqual(["welcome", "usage_type", "invite_member"]);
  });

  it.each<[StepKey, StepKey, StepKey, boolean]>([
    ["welcome", "invite_member", "invite_member", true],
    ["invite_member", "invite_member", "invite_member", false],
    ["create_environment", "welcome", "invite_member", false],
    ["update_enterprise", "tips", "tips", false],
    ["tips", "welcome", "tips", true],
  ])("lets the rail open %s from %s with %s reached: %s", (key, current, farthest, clickable) => {
    expect(isClickable(key, current, farthest)).toBe(clickable);
  });
});

describe("the stored answers", () => {
  it.each<[string, unknown]>([
    ["nothing", null],
    ["text that was not JSON", "{not json"],
    ["a list", []],
    ["fields of the wrong kind", { usageType: "team", phone: 5, enterprise: "x", invites: {}, firstEnvironment: { pipelines: "no" } }],
  ])("take the defaults for %s", (_case, stored) => {
    expect(readAnswers(stored)).toEqual(defaultAnswers());
  });

  it("keep the good fields and drop broken invitations and stages", () => {
    const answers = readAnswers({
      usageType: "business",
      enterprise: { name: "Padaria", uuid: "u-1" },
      invites: [{ email: "bia@example.com", role: "manager", sent: true }, { email: "nope", role: "member" }, { email: "c@d.io", role: "boss" }],
      firstEnvironment: { name: "Vendas", pipelines: [{ name: "A", color: "lima" }, { color: "azul" }] },
    });
    expect(answers).toMatchObject({
      usageType: "business",
      enterprise: { name: "Padaria", avatarPreview: null, uuid: "u-1" },
      invites: [{ email: "bia@example.com", role: "manager", sent: true }],
      firstEnvironment: { name: "Vendas", color: "azul", pipelines: [{ name: "A", color: "lima", emoji: "" }] },
    });
  });
});
