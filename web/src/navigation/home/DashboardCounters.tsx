// The dashboard's four counters, each counting up from 0 to its value.

import { animate } from "motion/react";
import { useEffect, useState } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { Skeleton } from "../../kit/ui/skeleton";
import { meetingsCounter } from "./dashboardRules";
import type { DashboardSummary } from "./dashboardSummary";

const COUNT_UP_SECONDS = 0.9;
const easeOutCubic = (progress: number) => 1 - (1 - progress) ** 3;

function AnimatedCount({ value }: { value: number }) {
  const [shown, setShown] = useState(0);
  useEffect(() => {
    const controls = animate(0, value, { duration: COUNT_UP_SECONDS, ease: easeOutCubic, onUpdate: (latest) => setShown(Math.round(latest)) });
    return () => controls.stop();
  }, [value]);
  return <span data-value={value}>{shown}</span>;
}

function Counter({ slot, label, value, subtext }: { slot: string; label: string; value: number; subtext?: string }) {
  return (
    <div data-slot={slot} className="flex flex-col gap-1 rounded-2xl border bg-card p-4">
      <span className="text-sm text-muted-foreground">{label}</span>
      <span className="text-3xl font-semibold tabular-nums">
        <AnimatedCount value={value} />
      </span>
      {subtext && <span className="text-xs text-muted-foreground">{subtext}</span>}
    </div>
  );
}

export function DashboardCounters({ summary, now }: { summary: DashboardSummary | undefined; now: Date }) {
  const { t } = useTranslation();
  if (!summary) {
    return (
      <div data-slot="counters-skeleton" aria-busy="true" className="grid grid-cols-2 gap-4 xl:grid-cols-4">
        {Array.from({ length: 4 }, (_, index) => (
          <Skeleton key={index} className="h-28 rounded-2xl" />
        ))}
      </div>
    );
  }
  const meetings = meetingsCounter(summary.meets, now);
  return (
    <div className="grid grid-cols-2 gap-4 xl:grid-cols-4">
      <Counter slot="counter-in-progress" label={t("ongoing_business", "Itens em progresso")} value={summary.progress_cards} />
      <Counter slot="counter-pending" label={t("pending_tasks", "Itens pendentes")} value={summary.pending_cards} />
      <Counter
        slot="counter-meetings"
        label={t("meetings", "Reuniões")}
        value={meetings.value}
        subtext={meetings.subtext === "today" ? t("today", "Hoje") : t("this_week", "Esta semana")}
      />
      <Counter slot="counter-unread" label={t("unread_messages", "Mensagens não lidas")} value={summary.unread_messages} />
    </div>
  );
}
