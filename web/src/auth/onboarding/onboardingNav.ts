// The wizard's navigation as the onboarding layout shares it with the steps.

import { createContext, useContext } from "react";
import type { OnboardingStep, StepKey } from "./onboardingSteps";

export interface OnboardingNav {
  activeSteps: OnboardingStep[];
  currentStepKey: StepKey;
  completedKeys: StepKey[];
  minStepKey: StepKey;
  /** Runs the action (when given), then goes to the next active step; a failed action stays. */
  goNext: (action?: () => Promise<unknown>) => Promise<void>;
  goBack: () => void;
  canGoBack: boolean;
  isLastStep: boolean;
  isNavigating: boolean;
}

export const OnboardingNavContext = createContext<OnboardingNav | null>(null);

export function useOnboardingNav(): OnboardingNav {
  const value = useContext(OnboardingNavContext);
  if (!value) throw new Error("useOnboardingNav must be used within the onboarding layout");
  return value;
}
