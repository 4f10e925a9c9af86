// The environment's default filter as its panel lists it: one line per criterion, in
// order, with the labels of its values; the labels every view's filter sections share.

import type { TFunction } from "i18next";
import { CARD_STATUSES, type CardStatus } from "../../../cards/cardStatus";
import { priorityColours } from "../../../kit/colour/palette";
import type { Tag } from "../../records/boardRecords";
import type { DefaultFilterCriterionItem } from "../filterBar/filterBarTypes";
import type { BoardFilter } from "./boardFilter";

/** A member or card creator; its other fields (the photo) reach the avatar. */
export interface Person {
  id: number | string;
  name?: string | null;
}

export const STATUS_DEFAULTS: Readonly<Record<CardStatus, string>> = { pending: "Pendente", in_progress: "Em progresso", completed: "Concluída" };
export const PRIORITY_LABELS: Readonly<Record<string, string>> = { Urgent: "Urgente", High: "Alta", Medium: "Média", Low: "Baixa" };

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
