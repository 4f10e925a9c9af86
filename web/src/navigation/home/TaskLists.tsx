// The dashboard's agenda and priorities: one row per card with its status control, its
// title, its environment (or a lock for a private card) and its due day or priority. A
// row opens the card in task details, in its environment when it has one.

import { CalendarCheck, Lock, ShieldCheck } from "lucide-react";
import type { Dispatch, ReactNode, SetStateAction } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { Link } from "react-router";
import { FinishTaskButton } from "../../cards/cardOperations";
import type { Card } from "../../cards/cardRecords";
import { EnvironmentIcon } from "../../environments/environmentFolders";
import { AnimatedEmpty } from "../../kit/feedback/AnimatedEmpty";
import { cn } from "../../kit/cn";
import { dueLabel, finishedAt, isOverdue, isPrivateCard, priorityLabel } from "./dashboardRules";
import type { DashboardCard } from "./dashboardSummary";

export interface TaskRowActions {
  onOpen: (card: DashboardCard) => void;
  onStatus: (id: number | string, conclusion: string | null, progress: string | null) => void;
  onStatusSettled: Dispatch<SetStateAction<boolean>>;
}

function Place({ card }: { card: DashboardCard }) {
  const { t } = useTranslation();
  if (isPrivateCard(card)) {
    return (
      <span data-slot="task-place" className="inline-flex items-center gap-1">
        <Lock aria-hidden className="size-3" />
        {t("private_text", "Privado")}
      </span>
    );
  }
  const environment = card.environment;
  if (!environment?.name) return null;
  return (
    <span data-slot="task-place" className="inline-flex min-w-0 items-center gap-1">
      <EnvironmentIcon
        key={`${environment.color ?? ""}:${environment.photo ?? ""}`}
        environment={{ id: Number(environment.id), name: environment.name, color: environment.color, photo: environment.photo }}
        size="xs"
      />
      <span className="truncate">{environment.name}</span>
    </span>
  );
}

function DueDay({ card, now }: { card: DashboardCard; now: Date }) {
  const { t } = useTranslation();
  const label = dueLabel(card, now);
  if (!label) return null;
  const text = "date" in label ? label.date : t(label.key, { today: "Hoje", tomorrow: "Amanhã", yesterday: "Ontem" }[label.key]);
  const overdue = isOverdue(card, now);
  return (
    <span data-slot="due-label" data-overdue={overdue} className={cn("shrink-0", overdue && "font-medium text-destructive")}>
      {text}
    </span>
  );
}

function Priority({ card }: { card: DashboardCard }) {
  const { t } = useTranslation();
  return (
    <span data-slot="priority-label" className="shrink-0">
      {t(...priorityLabel(card.priority))}
    </span>
  );
}

function TaskRow({ card, trailing, actions }: { card: DashboardCard; trailing: ReactNode; actions: TaskRowActions }) {
  const finished = finishedAt(card);
  return (
    <li data-slot="task-row" className="flex items-center gap-2 rounded-lg px-2 py-1.5 hover:bg-accent">
      <FinishTaskButton
        item_id={card.id}
        item_uuid={card.uuid}
        status={finished}
        statusProgress={card.started_at ?? null}
        handleStatus={actions.onStatus}
        setRefreshProgress={actions.onStatusSettled}
        card={card as Partial<Card>}
      />
      <button type="button" onClick={() => actions.onOpen(card)} className="flex min-w-0 flex-1 flex-col text-left">
        <span className={cn("truncate text-sm", finished && "text-muted-foreground line-through")}>{card.title}</span>
        <span className="flex min-w-0 items-center gap-2 text-xs text-muted-foreground">
          <Place card={card} />
          <span className="flex-1" />
          {trailing}
        </span>
      </button>
    </li>
  );
}

interface PanelTexts {
  title: string;
  empty: string;
  emptyDescription: string;
  footer: string;
}

interface TaskPanelProps {
  slot: string;
  texts: PanelTexts;
  emptyIcon: ReactNode;
  count: number;
  footerTo: string;
  children: ReactNode;
}

function TaskPanel({ slot, texts, emptyIcon, count, footerTo, children }: TaskPanelProps) {
  return (
    <section data-slot={slot} aria-label={texts.title} className="flex flex-col gap-2 rounded-2xl border bg-card p-4">
      <h2 className="flex items-center gap-2 font-semibold">
        {texts.title}
        <span className="rounded-full bg-muted px-2 text-xs font-medium">{count}</span>
      </h2>
      {count === 0 ? <AnimatedEmpty icon={emptyIcon} title={texts.empty} description={texts.emptyDescription} /> : <ul className="flex flex-col">{children}</ul>}
      <Link to={footerTo} className="mt-auto text-sm font-medium text-primary hover:underline">
        {texts.footer}
      </Link>
    </section>
  );
}

export function AgendaPanel({ cards, now, enterpriseUuid, actions }: { cards: readonly DashboardCard[]; now: Date; enterpriseUuid: string; actions: TaskRowActions }) {
  const { t } = useTranslation();
  const texts = {
    title: t("today_agenda", "Calendário"),
    empty: t("no_agenda_items", "Sua agenda está limpa"),
    emptyDescription: t("no_agenda_items_desc", "Nada marcado para hoje. Aproveite para adiantar suas tarefas."),
    footer: t("view_full_agenda", "Ver agenda completa"),
  };
  return (
    <TaskPanel slot="agenda" texts={texts} emptyIcon={<CalendarCheck />} count={cards.length} footerTo={`/c/${enterpriseUuid}/my-tasks/calendar`}>
      {cards.map((card) => (
        <TaskRow key={card.uuid ?? card.id} card={card} actions={actions} trailing={<DueDay card={card} now={now} />} />
      ))}
    </TaskPanel>
  );
}

export function PrioritiesPanel({ cards, enterpriseUuid, actions }: { cards: readonly DashboardCard[]; enterpriseUuid: string; actions: TaskRowActions }) {
  const { t } = useTranslation();
  const texts = {
    title: t("my_priorities", "Minhas prioridades"),
    empty: t("no_priority_items", "Tudo sob controle"),
    emptyDescription: t("no_priority_items_desc", "Nenhuma tarefa urgente ou de alta prioridade."),
    footer: t("view_all_tasks", "Ver todas as tarefas"),
  };
  return (
    <TaskPanel slot="priorities" texts={texts} emptyIcon={<ShieldCheck />} count={cards.length} footerTo={`/c/${enterpriseUuid}/my-tasks/list`}>
      {cards.map((card) => (
        <TaskRow key={card.uuid ?? card.id} card={card} actions={actions} trailing={<Priority card={card} />} />
      ))}
    </TaskPanel>
  );
}
