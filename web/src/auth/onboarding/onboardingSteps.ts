// The wizard's steps, which of them apply, and where the address should stand against
// the server's stage.

import type { OnboardingStatus } from "./onboardingApi";

export type StepKey = "welcome" | "usage_type" | "update_enterprise" | "invite_member" | "create_environment" | "plan" | "tips";
type StatusField = "update_enterprise" | "invite_member" | "create_environment" | "plan";

export interface OnboardingStep {
  key: StepKey;
  path: string;
  statusField: StatusField | null;
  /** Portuguese defaults of the label and description keys. */
  label: string;
  description: string;
}

export const ONBOARDING_STEPS: readonly OnboardingStep[] = [
  { key: "welcome", path: "welcome", statusField: null, label: "Bem-vindo", description: "Conheça o Oxel" },
  { key: "usage_type", path: "usage-type", statusField: "update_enterprise", label: "Como vai usar?", description: "Para você ou para sua empresa" },
  { key: "update_enterprise", path: "enterprise", statusField: "update_enterprise", label: "Seu espaço de trabalho", description: "Nome e imagem do seu espaço" },
  { key: "invite_member", path: "invite", statusField: "invite_member", label: "Convidar equipe", description: "Traga quem trabalha com você" },
  { key: "create_environment", path: "environment", statusField: "create_environment", label: "Criar ambiente", description: "Monte seu primeiro fluxo de trabalho" },
  { key: "plan", path: "plan", statusField: "plan", label: "Plano", description: "Escolha o plano ideal" },
  { key: "tips", path: "tips", statusField: null, label: "Pronto!", description: "Tudo pronto para começar" },
];

export const FIRST_STEP: StepKey = "welcome";
export const MIN_STEP: StepKey = "welcome";
/** Steps the user cannot go back from. */
const NO_WAY_BACK: ReadonlySet<StepKey> = new Set(["tips"]);

const STAGE_STEPS: Readonly<Record<string, StepKey>> = {
  update_enterprise: "usage_type",
  invite_member: "invite_member",
  create_environment: "create_environment",
  plan: "plan",
  completed: "tips",
};

export const stepIndex = (key: StepKey) => ONBOARDING_STEPS.findIndex((step) => step.key === key);
export const stepByPath = (path: string | undefined) => ONBOARDING_STEPS.find((step) => step.path === path) ?? null;
export const stepByKey = (key: StepKey) => ONBOARDING_STEPS[stepIndex(key)] as OnboardingStep;
export const canGoBackFrom = (key: StepKey) => !NO_WAY_BACK.has(key);

/** The steps of this wizard: those whose status field is not "ignore". */
export function activeSteps(status: OnboardingStatus | undefined): OnboardingStep[] {
  return ONBOARDING_STEPS.filter((step) => step.statusField === null || status?.[step.statusField] !== "ignore");
}

/** The server's stage: `next_stage`, else the record's `stage`, else "completed" while the completion is due. */
export function stageOf(status: OnboardingStatus): string | null {
  return status.next_stage || status.onboarding?.stage || (status.completed === "pending" ? "completed" : null);
}

export function stepOfStage(stage: string | null): StepKey {
  return (stage !== null && STAGE_STEPS[stage]) || FIRST_STEP;
}

/** An active step at or after `key` (the step itself when active), else the last active one. */
function activeAtOrAfter(steps: readonly OnboardingStep[], key: StepKey): StepKey {
  const index = stepIndex(key);
  return (steps.find((step) => stepIndex(step.key) >= index) ?? steps[steps.length - 1] ?? stepByKey(FIRST_STEP)).key;
}

export interface Placement {
  /** Where the wizard should be. */
  target: StepKey;
  /** The stage's step, which the farthest reached step grows to. */
  stageStep: StepKey;
}

export function placementOf(status: OnboardingStatus, showWelcome: boolean): Placement {
  const steps = activeSteps(status);
  const stageStep = activeAtOrAfter(steps, stepOfStage(stageOf(status)));
  return { target: showWelcome ? FIRST_STEP : stageStep, stageStep };
}

/**
 * The step the address must be moved to, or null to leave it: an address naming no step
 * (or an inactive one) goes to the target; one beyond the farthest reached step goes back
 * to the target; on the first status after opening, one before the stage's step goes forward.
 */
export function correctedStep(
  addressStep: StepKey | null,
  placement: Placement,
  farthest: StepKey,
  steps: readonly OnboardingStep[],
  isFirstStatus: boolean,
): StepKey | null {
  if (addressStep === null || !steps.some((step) => step.key === addressStep)) return placement.target;
  const at = stepIndex(addressStep);
  if (at > stepIndex(farthest)) return placement.target;
  if (isFirstStatus && at < stepIndex(placement.stageStep) && addressStep !== placement.target) return placement.target;
  return null;
}

/** The later of two steps. */
export const laterStep = (a: StepKey, b: StepKey): StepKey => (stepIndex(a) >= stepIndex(b) ? a : b);

/** Done: every step before the farthest reached one, and every step whose status field says "completed". */
export function completedKeys(status: OnboardingStatus | undefined, farthest: StepKey): StepKey[] {
  const limit = stepIndex(farthest);
  return ONBOARDING_STEPS.filter(
    (step, index) => index < limit || (step.statusField !== null && status?.[step.statusField] === "completed"),
  ).map((step) => step.key);
}

/** A rail step may be clicked when it was reached, is not the current one and lies after no reached step without a way back. */
export function isClickable(key: StepKey, current: StepKey, farthest: StepKey): boolean {
  const index = stepIndex(key);
  if (key === current || index > stepIndex(farthest) || index < stepIndex(MIN_STEP)) return false;
  return !ONBOARDING_STEPS.some((step, at) => !canGoBackFrom(step.key) && at <= stepIndex(farthest) && index < at);
}

export function nextStep(steps: readonly OnboardingStep[], current: StepKey): StepKey | null {
  const at = steps.findIndex((step) => step.key === current);
  return steps[at + 1]?.key ?? null;
}

export function previousStep(steps: readonly OnboardingStep[], current: StepKey): StepKey | null {
  const at = steps.findIndex((step) => step.key === current);
  const previous = at > 0 ? steps[at - 1] : undefined;
  return previous && stepIndex(previous.key) >= stepIndex(MIN_STEP) ? previous.key : null;
}
