// The tab strip of the task details and the body that shows the selected tab, both from the
// tab table. The WhatsApp tab shows only where the card's environment has a number of the
// enterprise. Contents load on demand, each inside an error boundary of its own.

import { useQuery, useQueryClient } from "@tanstack/react-query";
import { lazy, Suspense, useEffect } from "react";
import { reportError } from "../../core/reportError";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { cn } from "../../kit/cn";
import { ErrorBoundary } from "../../kit/feedback/ErrorBoundary";
import { Skeleton } from "../../kit/ui/skeleton";
import { CARD_MESSAGES_PREFETCH_STALE_MS, cardMessagesQuery, whatsappNumbersQuery } from "../../whatsapp/whatsappQueries";
import type { Card } from "../cardRecords";
import { isPendingCard, TASK_TABS, type TaskTabInputs } from "./taskTabs";
import { useShownCard } from "./useShownCard";

const CONTENTS = TASK_TABS.map((tab) => ({ slug: tab.slug, Content: lazy(tab.load) }));

/** The content of a tab; the overview's for a slug that is no tab. */
const contentOf = (slug: string) => CONTENTS.find((content) => content.slug === slug) ?? CONTENTS[0];

/** Whether the card's environment has one of the enterprise's WhatsApp numbers; undefined while unknown. */
function useHasWhatsApp(environmentId: number | undefined): boolean | undefined {
  const numbers = useQuery(whatsappNumbersQuery());
  if (!numbers.data || environmentId === undefined) return undefined;
  return numbers.data.some((number) => number.environment_id === environmentId);
}

export function TaskBarsSkeleton() {
  return (
    <div data-slot="task-tab-skeleton" className="flex flex-col gap-3 p-4">
      {[0, 1, 2, 3, 4].map((bar) => (
        <Skeleton key={bar} className="h-4 w-full" />
      ))}
    </div>
  );
}

export function TaskTabStrip() {
  const { t } = useTranslation();
  const queryClient = useQueryClient();
  const { details, card, environment } = useShownCard();
  const hasWhatsApp = useHasWhatsApp(environment?.id);
  const { tab, selectTab } = details;

  useEffect(() => {
    if (tab === "whatsapp" && card && hasWhatsApp === false) selectTab("inputs");
  }, [tab, card, hasWhatsApp, selectTab]);

  const prefetchMessages = () => {
    if (card) void queryClient.prefetchInfiniteQuery({ ...cardMessagesQuery(card.id), staleTime: CARD_MESSAGES_PREFETCH_STALE_MS });
  };

  return (
    <div role="tablist" aria-label={t("task_tabs", "Abas da tarefa")} className="flex gap-1 overflow-x-auto border-b">
      {TASK_TABS.filter(({ slug }) => slug !== "whatsapp" || hasWhatsApp).map(({ slug, label: [key, fallback], count }) => (
        <button
          key={slug}
          type="button"
          role="tab"
          data-tab={slug}
          aria-selected={tab === slug}
          onClick={() => selectTab(slug)}
          onPointerEnter={slug === "whatsapp" ? prefetchMessages : undefined}
          className={cn("flex items-center gap-1 border-b-2 px-3 py-2 text-sm", tab === slug ? "border-primary font-medium" : "border-transparent text-muted-foreground")}
        >
          {t(key, fallback)}
          {count && card ? <span className="text-xs text-muted-foreground">{count(card as Card)}</span> : null}
        </button>
      ))}
    </div>
  );
}

function TabFailed() {
  const { t } = useTranslation();
  return (
    <p role="alert" className="p-4 text-sm text-muted-foreground">
      {t("something_went_wrong", "Algo deu errado. Tente novamente mais tarde.")}
    </p>
  );
}

const reportTabError = (error: unknown, componentStack: string | null | undefined) => reportError.render(error, "task-tab", componentStack);

/** The selected tab's content, loaded on demand; a content that fails leaves the rest of the task details working. */
export function TaskTabBody() {
  const { details, detail, card, loading, permissions, canEdit, environment } = useShownCard();
  const { tab, cardUuid } = details;
  if (isPendingCard(cardUuid, card?.id)) return <TaskBarsSkeleton />;
  if (!detail || !card) return loading ? <TaskBarsSkeleton /> : null;
  const { slug, Content } = contentOf(tab);
  if (slug === "inputs" && loading) return <TaskBarsSkeleton />;
  const inputs: TaskTabInputs = {
    card,
    environmentId: environment?.id,
    customFields: detail.environment_inputs ?? [],
    isPrivate: permissions.isPrivate,
    canEdit,
    enabled: details.isOpen,
    openTask: details.openTask,
  };
  return (
    <ErrorBoundary resetKey={`${card.uuid} ${slug}`} fallback={<TabFailed />} onError={reportTabError}>
      <Suspense fallback={<TaskBarsSkeleton />}>
        <Content {...inputs} />
      </Suspense>
    </ErrorBoundary>
  );
}
