// The step the address names, inside the onboarding layout.

import type { ComponentType } from "react";
import { useLocation } from "react-router";
import { NotFoundPage } from "../../core/NotFoundPage";
import { stepByPath, type StepKey } from "./onboardingSteps";
import { EnterpriseStep } from "./steps/EnterpriseStep";
import { EnvironmentStep } from "./steps/EnvironmentStep";
import { InviteStep } from "./steps/InviteStep";
import { PlanStep } from "./steps/PlanStep";
import { TipsStep } from "./steps/TipsStep";
import { UsageTypeStep } from "./steps/UsageTypeStep";
import { WelcomeStep } from "./steps/WelcomeStep";

const STEP_PAGES: Readonly<Record<StepKey, ComponentType>> = {
  welcome: WelcomeStep,
  usage_type: UsageTypeStep,
  update_enterprise: EnterpriseStep,
  invite_member: InviteStep,
  create_environment: EnvironmentStep,
  plan: PlanStep,
  tips: TipsStep,
};

export function OnboardingStepPage() {
  const { pathname } = useLocation();
  const step = stepByPath(pathname.split("/").filter(Boolean)[1]);
  const Page = step ? STEP_PAGES[step.key] : NotFoundPage;
  return <Page />;
}
