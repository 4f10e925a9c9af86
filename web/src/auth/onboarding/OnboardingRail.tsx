// The wizard's narrow step rail: numbered circles (a check for done steps) with the
// label as tooltip, the cancellation of the new workspace and the user menu.

import { Check } from "lucide-react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { cn } from "../../kit/cn";
import { Tooltip, TooltipContent, TooltipTrigger } from "../../kit/ui/tooltip";
import { CancelWorkspaceButton } from "./CancelWorkspaceButton";
import { useOnboardingNav } from "./onboardingNav";
import { isClickable, type StepKey } from "./onboardingSteps";
import { OnboardingUserMenu } from "./OnboardingUserMenu";

interface RailProps {
  farthest: StepKey;
  onSelect: (key: StepKey) => void;
}

export function OnboardingRail({ farthest, onSelect }: RailProps) {
  const { t } = useTranslation();
  const { activeSteps, currentStepKey, completedKeys } = useOnboardingNav();

  return (
    <nav aria-label={t("onboarding.steps_label", "Etapas")} className="flex w-16 shrink-0 flex-col items-center gap-3 border-r py-6">
      <ol className="flex flex-col items-center gap-3">
        {activeSteps.map((step, index) => {
          const label = t(`onboarding.steps.${step.key}.label`, step.label);
          const done = completedKeys.includes(step.key);
          const current = step.key === currentStepKey;
          const clickable = isClickable(step.key, currentStepKey, farthest);
          return (
            <li key={step.key}>
              <Tooltip>
                <TooltipTrigger asChild>
                  <button
                    type="button"
                    aria-label={label}
                    aria-current={current ? "step" : undefined}
                    disabled={!clickable}
                    onClick={() => onSelect(step.key)}
                    className={cn(
                      "flex size-8 items-center justify-center rounded-full border text-sm font-medium transition-colors",
                      current && "border-primary bg-primary text-primary-foreground",
                      !current && done && "border-primary text-primary",
                      !current && !done && "text-muted-foreground",
                      clickable ? "cursor-pointer hover:bg-accent" : "cursor-default",
                    )}
                  >
                    {done && !current ? <Check aria-hidden className="size-4" /> : index + 1}
                  </button>
                </TooltipTrigger>
                <TooltipContent side="right">{label}</TooltipContent>
              </Tooltip>
            </li>
          );
        })}
      </ol>
      <div className="mt-auto flex flex-col items-center gap-3">
        <CancelWorkspaceButton />
        <OnboardingUserMenu />
      </div>
    </nav>
  );
}
