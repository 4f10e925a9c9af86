// The kanban's filter sections, in order, and the labels of its default-filter criteria.

import type { TFunction } from "i18next";
import { CheckCircle2, Circle, Clock } from "lucide-react";
import { CARD_STATUSES, type CardStatus } from "../../../cards/cardStatus";
import { priorityColours } from "../../../kit/colour/palette";
import type { Tag } from "../../records/boardRecords";
import type { DefaultFilterCriterionItem, FilterItem, UserOption } from "../filterBar/filterBarTypes";
import type { BoardFilter } from "./boardFilter";
import type { BoardUrlPatch, BoardUrlState } from "./boardUrlFields";

/** A member or card creator; its other fields (the photo) reach the avatar. */
export interface Person {
  id: number | string;
  name?: string | null;
}

const STATUS_ICONS = { pending: Circle, in_progress: Clock, completed: CheckCircle2 } as const;
const STATUS_ORDER: readonly CardStatus[] = ["pending", "in_progress", "completed"];
const STATUS_DEFAULTS: Readonly<Record<CardStatus, string>> = { pending: "Pendente", in_progress: "Em progresso", completed: "Concluída" };
const PRIORITY_LABELS: Readonly<Record<string, string>> = { Urgent: "Urgente", High: "Alta", Medium: "Média", Low: "Baixa" };

export const DATE_RANGES = [
  { key: "due_date", labelKey: "environment.kanban.filters.due_date.label", label: "Prazo de entrega", color: "#3b82f6", from: "from", to: "to" },
  { key: "created_date", labelKey: "environment.kanban.filters.created_date.label", label: "Data de criação", color: "#10b981", from: "created_from", to: "created_to" },
  {
    key: "conclusion_date",
    labelKey: "environment.kanban.filters.conclusion_date.label",
    label: "Data de finalização",
    color: "#a855f7",
    from: "conclusion_from",
    to: "conclusion_to",
  },
] as const;

const userOption = (person: Person): UserOption => ({ ...person, value: String(person.id), name: person.name ?? `#${person.id}` });

const byName = (a: Tag, b: Tag) => a.name.localeCompare(b.name, "pt-BR", { sensitivity: "base" });

interface SectionSources {
  t: TFunction;
  state: BoardUrlState;
  setState: (patch: BoardUrlPatch) => unknown;
  members: readonly Person[];
  creators: readonly Person[];
  tags: readonly Tag[];
}

export function kanbanFilterSections({ t, state, setState, members, creators, tags }: SectionSources): FilterItem[] {
  const label = (field: string, fallback: string) => t(`environment.kanban.filters.${field}.label`, fallback);
  const all = (field: string, fallback: string) => t(`environment.kanban.filters.${field}.all`, fallback);
  return [
    {
      type: "multi-user-select",
      key: "responsible",
      label: label("responsible", "Responsável"),
      allLabel: all("responsible", "Todos os membros"),
      noneLabel: t("no_responsible", "Sem responsável"),
      value: state.responsible,
      options: members.map(userOption),
      onChange: (responsible) => setState({ responsible }),
    },
    {
      type: "multi-user-select",
      key: "created_by",
      label: label("created_by", "Criado por"),
      allLabel: all("created_by", "Todos os membros"),
      value: state.created_by,
      options: creators.map(userOption),
      onChange: (createdBy) => setState({ created_by: createdBy }),
    },
    {
      type: "multi-select",
      key: "priority",
      label: label("priority", "Prioridade"),
      allLabel: all("priority", "Todas as prioridades"),
      value: state.priority,
      options: priorityColours.map((priority) => ({ value: priority.name, label: t(priority.key, PRIORITY_LABELS[priority.key] ?? priority.name), iconColor: priority.colour })),
      onChange: (priority) => setState({ priority }),
    },
    {
      type: "date-range-group",
      key: "dates",
      label: t("environment.kanban.filters.dates.label", "Datas"),
      items: DATE_RANGES.map((range) => ({
        key: range.key,
        label: t(range.labelKey, range.label),
        color: range.color,
        from: state[range.from] ?? "",
        to: state[range.to] ?? "",
        onChange: (from: string, to: string) => setState({ [range.from]: from || null, [range.to]: to || null }),
      })),
    },
    {
      type: "multi-select",
      key: "tags",
      label: label("tags", "Etiquetas"),
      allLabel: all("tags", "Todas as tags"),
      value: state.tags,
      options: [
        ...[...tags].sort(byName).map((tag) => ({ value: String(tag.id), label: tag.name, iconColor: tag.color ?? undefined })),
        { value: "no_tags", label: t("environment.kanban.filters.tags.no_tags", "Sem tag") },
      ],
      onChange: (tagIds) => setState({ tags: tagIds }),
    },
    {
      type: "multi-select",
      key: "status",
      label: t("my_tasks.list.filters.status.label", "Status"),
      allLabel: t("my_tasks.list.filters.status.all", "Todos os status"),
      value: state.status,
      options: STATUS_ORDER.map((status) => {
        const Icon = STATUS_ICONS[status];
        return { value: status, label: t(CARD_STATUSES[status].labelKey, STATUS_DEFAULTS[status]), icon: <Icon className="size-4" style={{ color: CARD_STATUSES[status].colour }} aria-hidden /> };
      }),
      onChange: (status) => setState({ status }),
    },
  ];
}

const nameOf = (people: readonly Person[], id: string) => people.find((person) => String(person.id) === id)?.name || `#${id}`;

function rangeLabel(from: string | null, to: string | null): string | null {
  if (from && to) return `${from} → ${to}`;
  if (from) return `≥ ${from}`;
  if (to) return `≤ ${to}`;
  return null;
}

/** The default filter's criteria as the panel lists them, in order; empty criteria are left out. */
export function defaultFilterCriteria(filter: BoardFilter, t: TFunction, people: { members: readonly Person[]; creators: readonly Person[]; tags: readonly Tag[] }) {
  const criteria: DefaultFilterCriterionItem[] = [
    { key: "responsible", label: t("responsible_text", "Responsáveis"), values: filter.responsible.map((id) => ({ value: id, label: id === "none" ? t("no_responsible", "Sem responsável") : nameOf(people.members, id) })) },
    {
      key: "priority",
      label: t("priority_text", "Prioridade"),
      values: filter.priority.map((value) => {
        const priority = priorityColours.find((entry) => entry.name === value || entry.key === value);
        return { value, label: priority ? t(priority.key, PRIORITY_LABELS[priority.key] ?? value) : value, color: priority?.colour };
      }),
    },
    {
      key: "status",
      label: t("status_text", "Status"),
      values: filter.status.map((value) => {
        const status = CARD_STATUSES[value as CardStatus] as (typeof CARD_STATUSES)[CardStatus] | undefined;
        return { value, label: status ? t(status.labelKey, STATUS_DEFAULTS[value as CardStatus]) : value };
      }),
    },
    {
      key: "tags",
      label: t("labels_text", "Etiquetas"),
      values: filter.tags.map((id) => ({
        value: id,
        label: id === "no_tags" ? t("environment.kanban.filters.tags.no_tags", "Sem tag") : (people.tags.find((tag) => String(tag.id) === id)?.name ?? `#${id}`),
      })),
    },
    { key: "created_by", label: t("created_by_text", "Criado por"), values: filter.created_by.map((id) => ({ value: id, label: nameOf(people.creators, id) })) },
  ];
  const ranges = [
    { key: "duedate", label: t("due_date", "Prazo de entrega"), text: rangeLabel(filter.duedate_from, filter.duedate_to) },
    { key: "created", label: t("created_at", "Criado"), text: rangeLabel(filter.created_from, filter.created_to) },
    { key: "conclusion", label: t("conclusion_date", "Conclusão"), text: rangeLabel(filter.conclusion_from, filter.conclusion_to) },
  ];
  for (const range of ranges) if (range.text) criteria.push({ key: range.key, label: range.label, values: [{ value: range.text, label: range.text }] });
  return criteria.filter((criterion) => criterion.values.length > 0);
}
