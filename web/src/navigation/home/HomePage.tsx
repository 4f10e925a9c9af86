// The enterprise's dashboard: the greeting, the four counters, today's agenda and the
// user's priorities, the recent conversations and the quick links. The summary is asked
// again every 10 seconds and when the window gains focus; the labels follow the minute.

import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useCallback, useEffect, useMemo, type Dispatch, type SetStateAction } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { Link } from "react-router";
import { useTaskDetails } from "../../cards/TaskDetailsProvider";
import type { Environment } from "../../core/currentEnvironment/environment";
import { useEnvironmentContext } from "../../core/currentEnvironment/environmentContext";
import { useEnterpriseContext } from "../../core/enterprise/enterpriseContext";
import { useAuth } from "../../core/session/AuthProvider";
import { foldersQuery } from "../../environments/environmentFolders";
import { useMinuteTick } from "../../kit/hooks/useMinuteTick";
import { PageTitle } from "../../kit/page/PageTitle";
import { useEnterprisePreferences } from "../../core/enterprise/EnterprisePreferencesProvider";
import { DashboardCounters } from "./DashboardCounters";
import { firstName, greetingKey } from "./dashboardRules";
import { dashboardKey, dashboardSummaryQuery, enrichSummary, type DashboardCard, type DashboardSummary } from "./dashboardSummary";
import { RecentConversations } from "./RecentConversations";
import { AgendaPanel, PrioritiesPanel, type TaskRowActions } from "./TaskLists";

const GREETINGS = { good_morning: "Bom dia", good_afternoon: "Boa tarde", good_evening: "Boa noite" } as const;

const QUICK_LINKS: readonly { path: string; label: [string, string] }[] = [
  { path: "my-tasks/list", label: ["my_tasks_text", "Minhas tarefas"] },
  { path: "my-tasks/calendar", label: ["calendar_text", "Calendário"] },
  { path: "notes", label: ["my_notes", "Minhas notas"] },
  { path: "chat", label: ["conversations_text", "Conversas"] },
  { path: "environments", label: ["environments_text", "Ambientes"] },
];

function QuickAccess({ enterpriseUuid }: { enterpriseUuid: string }) {
  const { t } = useTranslation();
  const title = t("quick_access", "Acessos rápidos");
  return (
    <section data-slot="quick-access" aria-label={title} className="flex flex-col gap-2 rounded-2xl border bg-card p-4">
      <h2 className="font-semibold">{title}</h2>
      <nav className="grid grid-cols-2 gap-2">
        {QUICK_LINKS.map(({ path, label }) => (
          <Link key={path} to={`/c/${enterpriseUuid}/${path}`} className="rounded-lg border px-3 py-2 text-sm hover:bg-accent">
            {t(...label)}
          </Link>
        ))}
      </nav>
    </section>
  );
}

function patchCard(summary: DashboardSummary, id: number | string, fields: Partial<DashboardCard>): DashboardSummary {
  const patch = (cards: DashboardCard[]) => cards.map((card) => (String(card.id) === String(id) ? { ...card, ...fields } : card));
  return { ...summary, agenda: patch(summary.agenda), priorities: patch(summary.priorities) };
}

/** Opening a row and the status control's updates of the summary. */
function useRowActions(userId: number | undefined, enterpriseUuid: string | undefined): TaskRowActions {
  const queryClient = useQueryClient();
  const key = useMemo(() => dashboardKey(userId, enterpriseUuid), [userId, enterpriseUuid]);
  const { openTask } = useTaskDetails();
  const { handleEnvironmentChange } = useEnvironmentContext();

  const onOpen = useCallback(
    (card: DashboardCard) => {
      const environment = card.environment;
      if (environment?.uuid) void handleEnvironmentChange(environment as Environment);
      openTask(String(card.uuid || card.id), card.title);
    },
    [handleEnvironmentChange, openTask],
  );

  const onStatus = useCallback(
    (id: number | string, conclusion: string | null, progress: string | null) =>
      queryClient.setQueryData<DashboardSummary>(key, (summary) => summary && patchCard(summary, id, { finished_at: conclusion, started_at: progress })),
    [queryClient, key],
  );

  // The status control flips this once a change settles: the counts are asked again.
  const onStatusSettled = useCallback<Dispatch<SetStateAction<boolean>>>(() => void queryClient.invalidateQueries({ queryKey: key }), [queryClient, key]);

  return useMemo(() => ({ onOpen, onStatus, onStatusSettled }), [onOpen, onStatus, onStatusSettled]);
}

export function HomePage() {
  const { t } = useTranslation();
  const { user } = useAuth();
  const { enterprise } = useEnterpriseContext();
  const { mergePreferences } = useEnterprisePreferences();
  const now = new Date(useMinuteTick());
  const { data: summary } = useQuery(dashboardSummaryQuery(user?.id, enterprise));
  const { data: folders } = useQuery(foldersQuery(enterprise?.id, user?.id));
  const enriched = useMemo(() => summary && enrichSummary(summary, folders?.environments), [summary, folders]);
  const actions = useRowActions(user?.id, enterprise?.uuid);

  const tasksStyle = summary?.my_tasks_style;
  useEffect(() => {
    if (tasksStyle) mergePreferences({ my_tasks_style: tasksStyle });
  }, [tasksStyle, mergePreferences]);

  const uuid = enterprise?.uuid ?? "";
  const greeting = greetingKey(now.getHours());
  const name = firstName(user?.name);

  return (
    <div data-slot="home-page" className="flex flex-1 flex-col gap-6 overflow-y-auto p-6">
      <PageTitle title={`${enterprise?.name || "Empresa"} | Oxel`} />
      <header className="flex flex-col gap-1">
        <h1 className="text-2xl font-semibold">
          {t(greeting, GREETINGS[greeting])}
          {name ? `, ${name}` : ""} 👋
        </h1>
        <p className="text-muted-foreground">{t("welcome_to_oxel", "Acompanhe suas atividades e itens para manter sua semana organizada.")}</p>
      </header>
      <section aria-label={t("overview_text", "Visão geral")} className="flex flex-col gap-3">
        <h2 className="font-semibold">{t("overview_text", "Visão geral")}</h2>
        <DashboardCounters summary={enriched} now={now} />
      </section>
      <div className="grid gap-4 lg:grid-cols-2">
        <AgendaPanel cards={enriched?.agenda ?? []} now={now} enterpriseUuid={uuid} actions={actions} />
        <PrioritiesPanel cards={enriched?.priorities ?? []} enterpriseUuid={uuid} actions={actions} />
        <RecentConversations enterpriseUuid={uuid} userId={user?.id} now={now} />
        <QuickAccess enterpriseUuid={uuid} />
      </div>
    </div>
  );
}
