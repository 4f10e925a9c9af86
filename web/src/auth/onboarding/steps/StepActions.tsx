// The "back" and "continue" buttons every step ends with; on narrow screens they stay at
// the bottom of the page. While the wizard moves on both read "Aguarde...".

import type { ReactNode } from "react";
import { useTranslation } from "../../../kit/hooks/useTranslation";
import { Button } from "../../../kit/ui/button";
import { useOnboardingNav } from "../onboardingNav";

interface StepActionsProps {
  onContinue: () => void;
  continueDisabled?: boolean;
  /** The continue button's text; "Continuar" by default. */
  continueLabel?: ReactNode;
}

export function StepActions({ onContinue, continueDisabled = false, continueLabel }: StepActionsProps) {
  const { t } = useTranslation();
  const { canGoBack, goBack, isNavigating } = useOnboardingNav();
  const wait = t("onboarding.wait", "Aguarde...");
  return (
    <div className="sticky bottom-0 mt-auto flex gap-3 border-t bg-background py-4 sm:static sm:border-0 sm:bg-transparent">
      {canGoBack && (
        <Button type="button" variant="outline" disabled={isNavigating} onClick={goBack}>
          {isNavigating ? wait : t("onboarding.back", "Voltar")}
        </Button>
      )}
      <Button type="button" className="ml-auto" disabled={continueDisabled || isNavigating} onClick={onContinue}>
        {isNavigating ? wait : (continueLabel ?? t("onboarding.continue", "Continuar"))}
      </Button>
    </div>
  );
}

/** A step's page: title, description and the content, in one column. */
export function StepPage({ title, description, children }: { title: ReactNode; description?: ReactNode; children: ReactNode }) {
  return (
    <section className="mx-auto flex w-full max-w-xl flex-1 flex-col gap-6 px-6 pt-10">
      <header className="flex flex-col gap-2">
        <h1 className="font-display text-2xl font-semibold">{title}</h1>
        {description && <p className="text-sm text-muted-foreground">{description}</p>}
      </header>
      {children}
    </section>
  );
}
