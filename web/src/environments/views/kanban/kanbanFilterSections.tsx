// The kanban's own part of its filter bar: the filter sections, in order, and the columns
// of its "Visualizar" tab.

import { CheckCircle2, Circle, Clock } from "lucide-react";
import { CARD_STATUSES, type CardStatus } from "../../../cards/cardStatus";
import { priorityColours } from "../../../kit/colour/palette";
import type { Tag } from "../../records/boardRecords";
import type { FilterItem, UserOption } from "../../board/filterBar/filterBarTypes";
import type { SectionSources, ViewSections } from "../../board/filterBar/useBoardFilterBar";
import { PRIORITY_LABELS, STATUS_DEFAULTS, type Person } from "../../board/filters/defaultFilterCriteria";
import { kanbanColumns } from "./kanbanColumns";

const STATUS_ICONS = { pending: Circle, in_progress: Clock, completed: CheckCircle2 } as const;
const STATUS_ORDER: readonly CardStatus[] = ["pending", "in_progress", "completed"];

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

export const KANBAN_SECTIONS: ViewSections = { filters: kanbanFilterSections, columns: kanbanColumns };
