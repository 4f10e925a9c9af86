// "welcome": what the wizard will do, with a carousel of three features.

import { KanbanSquare, Layers, Users, type LucideIcon } from "lucide-react";
import { AnimatePresence, motion } from "motion/react";
import { useEffect, useState } from "react";
import { useTranslation } from "../../../kit/hooks/useTranslation";
import { cn } from "../../../kit/cn";
import { BadgeBase } from "../../../kit/ui/badge";
import { Button } from "../../../kit/ui/button";
import { useOnboardingNav } from "../onboardingNav";

const FEATURE_EVERY_MS = 3200;

const FEATURES: readonly { key: string; icon: LucideIcon; title: string; description: string }[] = [
  { key: "environments", icon: Layers, title: "Ambientes", description: "Separe projetos e áreas em ambientes próprios." },
  { key: "pipelines", icon: KanbanSquare, title: "Pipelines", description: "Acompanhe cada tarefa pelas etapas do seu fluxo." },
  { key: "team", icon: Users, title: "Equipe", description: "Converse e trabalhe junto com sua equipe." },
];

const QUICK_STEPS = ["Crie seu espaço de trabalho", "Convide sua equipe", "Monte seu primeiro ambiente"];

function FeatureCarousel() {
  const { t } = useTranslation();
  const [shown, setShown] = useState(0);
  useEffect(() => {
    const timer = setInterval(() => setShown((index) => (index + 1) % FEATURES.length), FEATURE_EVERY_MS);
    return () => clearInterval(timer);
  }, [shown]);
  const feature = FEATURES[shown] ?? FEATURES[0];
  if (!feature) return null;
  const Icon = feature.icon;

  return (
    <div className="flex flex-col items-center gap-3 rounded-2xl border p-6">
      <div className="relative h-28 w-full overflow-hidden">
        <AnimatePresence mode="wait">
          <motion.div
            key={feature.key}
            initial={{ opacity: 0, x: 24 }}
            animate={{ opacity: 1, x: 0 }}
            exit={{ opacity: 0, x: -24 }}
            transition={{ duration: 0.3 }}
            className="absolute inset-0 flex flex-col items-center justify-center gap-2 text-center"
          >
            <Icon aria-hidden className="size-8 text-primary" />
            <p className="font-medium">{t(`onboarding.welcome.feature_${feature.key}_title`, feature.title)}</p>
            <p className="text-sm text-muted-foreground">{t(`onboarding.welcome.feature_${feature.key}_desc`, feature.description)}</p>
          </motion.div>
        </AnimatePresence>
      </div>
      <div className="flex gap-2">
        {FEATURES.map((item, index) => (
          <button
            key={item.key}
            type="button"
            aria-label={t(`onboarding.welcome.feature_${item.key}_title`, item.title)}
            aria-pressed={index === shown}
            onClick={() => setShown(index)}
            className={cn("size-2 rounded-full bg-muted-foreground/40 transition-all", index === shown && "w-5 bg-primary")}
          />
        ))}
      </div>
    </div>
  );
}

export function WelcomeStep() {
  const { t } = useTranslation();
  const { goNext, isNavigating } = useOnboardingNav();
  return (
    <section className="mx-auto flex w-full max-w-xl flex-1 flex-col gap-6 px-6 pt-10">
      <BadgeBase variant="secondary" className="self-start">
        {t("onboarding.welcome.time_badge", "Menos de 2 minutos")}
      </BadgeBase>
      <header className="flex flex-col gap-2">
        <h1 className="font-display text-3xl font-semibold">{t("onboarding.welcome.title", "Boas-vindas ao Oxel!")}</h1>
        <p className="text-muted-foreground">{t("onboarding.welcome.description", "Vamos configurar seu espaço em poucos passos.")}</p>
      </header>
      <ol className="flex flex-col gap-2">
        {QUICK_STEPS.map((text, index) => (
          <li key={text} className="flex items-center gap-3 text-sm">
            <span className="flex size-6 items-center justify-center rounded-full bg-primary/10 text-xs font-semibold text-primary">{index + 1}</span>
            {t(`onboarding.welcome.quick_step_${index + 1}`, text)}
          </li>
        ))}
      </ol>
      <FeatureCarousel />
      <p className="text-sm text-muted-foreground">{t("onboarding.welcome.reassurance", "Você pode mudar tudo isso depois.")}</p>
      <div className="sticky bottom-0 mt-auto bg-background py-4 sm:static sm:bg-transparent">
        <Button type="button" className="w-full" disabled={isNavigating} onClick={() => void goNext()}>
          {isNavigating ? t("onboarding.wait", "Aguarde...") : t("onboarding.welcome.cta", "Começar agora")}
        </Button>
      </div>
    </section>
  );
}
