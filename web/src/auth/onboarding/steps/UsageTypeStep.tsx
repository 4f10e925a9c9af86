// "usage-type": for the user alone or for a company; a choice moves on at once.

import { Building2, User, type LucideIcon } from "lucide-react";
import { useTranslation } from "../../../kit/hooks/useTranslation";
import { cn } from "../../../kit/cn";
import type { UsageType } from "../onboardingAnswers";
import { useOnboardingContext } from "../onboardingContext";
import { useOnboardingNav } from "../onboardingNav";
import { StepActions, StepPage } from "./StepActions";

const CARDS: readonly { usage: UsageType; icon: LucideIcon; label: string; description: string }[] = [
  { usage: "individual", icon: User, label: "Uso individual", description: "Para organizar suas próprias tarefas e projetos." },
  { usage: "business", icon: Building2, label: "Empresarial", description: "Para organizar o trabalho de uma equipe ou empresa." },
];

export function UsageTypeStep() {
  const { t } = useTranslation();
  const { usageType, setUsageType } = useOnboardingContext();
  const { goNext, isNavigating } = useOnboardingNav();

  const choose = (usage: UsageType) => {
    setUsageType(usage);
    void goNext();
  };

  return (
    <StepPage
      title={t("onboarding.usage_type.title", "Como você vai usar o Oxel?")}
      description={t("onboarding.usage_type.description", "Isso nos ajuda a preparar o Oxel para você.")}
    >
      <div className="grid gap-3 sm:grid-cols-2">
        {CARDS.map(({ usage, icon: Icon, label, description }) => (
          <button
            key={usage}
            type="button"
            aria-pressed={usageType === usage}
            disabled={isNavigating}
            onClick={() => choose(usage)}
            className={cn(
              "flex flex-col items-start gap-2 rounded-2xl border p-5 text-left transition-colors hover:border-primary",
              usageType === usage && "border-primary bg-primary/5",
            )}
          >
            <Icon aria-hidden className="size-6 text-primary" />
            <span className="font-medium">{t(`onboarding.usage_type.${usage}_label`, label)}</span>
            <span className="text-sm text-muted-foreground">{t(`onboarding.usage_type.${usage}_desc`, description)}</span>
          </button>
        ))}
      </div>
      <StepActions continueDisabled={usageType === null} onContinue={() => void goNext()} />
    </StepPage>
  );
}
