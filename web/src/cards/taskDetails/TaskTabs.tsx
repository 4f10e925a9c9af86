// The tab strip of the task details and the body that shows the selected tab. The
// WhatsApp tab shows only where the card's environment has a number of the enterprise.

import { useQuery, useQueryClient } from "@tanstack/react-query";
import { lazy, Suspense, useEffect, type ComponentType } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { cn } from "../../kit/cn";
import { Skeleton } from "../../kit/ui/skeleton";
import { CARD_MESSAGES_PREFETCH_STALE_MS, cardMessagesQuery, whatsappNumbersQuery } from "../../whatsapp/whatsappQueries";
import type { Card } from "../cardRecords";
import CardNotesTab from "../notes/CardNotesTab";
import TaskOverview from "../overview/TaskOverview";
import { loadAttachmentsTab, loadSubtaskList, loadTaskChecklist, loadTaskWhatsAppConversation } from "./taskDetailsModules";
import { isPendingCard, TASK_TABS } from "./taskTabs";
import { useShownCard } from "./useShownCard";

type TabContent = ComponentType<{ cardId: number }>;

const LAZY_TABS: Readonly<Record<string, TabContent>> = {
  subtasks: lazy(loadSubtaskList),
  checklists: lazy(loadTaskChecklist),
  attachments: lazy(loadAttachmentsTab),
  whatsapp: lazy(loadTaskWhatsAppConversation),
};

const PLAIN_TABS: Readonly<Record<string, TabContent>> = { inputs: TaskOverview, notes: CardNotesTab };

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

export function TaskTabBody() {
  const { details, card, loading } = useShownCard();
  const { tab, cardUuid } = details;
  if (isPendingCard(cardUuid, card?.id)) return <TaskBarsSkeleton />;
  if (!card) return loading ? <TaskBarsSkeleton /> : null;
  const Lazy = LAZY_TABS[tab];
  if (Lazy) {
    return (
      <Suspense fallback={<TaskBarsSkeleton />}>
        <Lazy cardId={card.id} />
      </Suspense>
    );
  }
  if (tab === "inputs" && loading) return <TaskBarsSkeleton />;
  const Plain = PLAIN_TABS[tab] ?? TaskOverview;
  return <Plain cardId={card.id} />;
}
