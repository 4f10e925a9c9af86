// The contents of the filter panel's tabs: the default-filter panel, the sort choice and
// the column list.

import { Check, Eye, EyeOff, X } from "lucide-react";
import { useTranslation } from "../../../kit/hooks/useTranslation";
import { cn } from "../../../kit/cn";
import { Button } from "../../../kit/ui/button";
import { Command, CommandEmpty, CommandInput, CommandItem, CommandList } from "../../../kit/ui/command";
import type { ColumnVisibilitySection, EnvironmentDefaultFilterSection, SortSection } from "./filterBarTypes";
import { chooseSort, defaultSortOptions } from "./sectionRules";

export function DefaultFilterPanel({ main }: { main: NonNullable<EnvironmentDefaultFilterSection["main"]> }) {
  const { t } = useTranslation();
  const status = main.isPaused ? t("env_filter_paused_label", "Filtro do ambiente") : t("env_filter_applied_label", "Aplicado pelo ambiente");
  return (
    <section aria-label={status} className="flex flex-col gap-2 rounded-lg border p-2">
      <div className="flex items-center gap-2 text-sm">
        <span aria-hidden className={cn("size-2 rounded-full", main.isPaused ? "bg-muted-foreground" : "bg-emerald-500")} />
        <span className="flex-1">
          {status}
          {main.updatedBy?.name ? ` · ${main.updatedBy.name}` : ""}
        </span>
        <Button size="xs" variant="outline" onClick={main.toggle}>
          {main.isPaused ? t("apply_text", "Aplicar") : t("pause_text", "Pausar")}
        </Button>
      </div>
      {main.items.length === 0 ? (
        <p className="text-xs text-muted-foreground">{t("env_filter_no_criteria", "Sem critérios configurados pelo gerente.")}</p>
      ) : (
        main.items.map((criterion) => (
          <div key={criterion.key} className="flex flex-wrap items-center gap-1 text-xs">
            <span className="font-medium">{criterion.label}:</span>
            {criterion.values.map((entry) => (
              <span key={entry.value} className="inline-flex items-center gap-1 rounded-full bg-muted px-2 py-0.5" style={entry.color ? { color: entry.color } : undefined}>
                {entry.label}
                {main.removeValue && (
                  <button
                    type="button"
                    title={t("remove_value_tooltip", "Remover este valor do filtro de ambiente")}
                    aria-label={`${t("remove_value_tooltip", "Remover este valor do filtro de ambiente")}: ${entry.label}`}
                    onClick={() => main.removeValue?.(criterion.key, entry.value)}
                  >
                    <X className="size-3" aria-hidden />
                  </button>
                )}
              </span>
            ))}
          </div>
        ))
      )}
    </section>
  );
}

export function SortTab({ sort }: { sort: SortSection }) {
  const { t } = useTranslation();
  const options = sort.options ?? defaultSortOptions(t("created_at_date", "Data de criação"));
  return (
    <ul className="flex flex-col gap-0.5">
      {options.map((option) => {
        const active = option.order === sort.order && option.sortBy === sort.sortBy;
        return (
          <li key={option.key}>
            <Button
              variant="ghost"
              size="sm"
              aria-pressed={active}
              className="w-full justify-start"
              onClick={() => {
                const next = chooseSort(option, sort, { order: sort.defaultOrder, sortBy: sort.defaultSortBy });
                sort.setSortBy(next.sortBy);
                sort.setOrder(next.order);
              }}
            >
              <Check className={cn("size-4", active ? "opacity-100" : "opacity-0")} aria-hidden />
              {option.label}
            </Button>
          </li>
        );
      })}
    </ul>
  );
}

export function ColumnsTab({ columns }: { columns: ColumnVisibilitySection }) {
  const { t } = useTranslation();
  return (
    <Command>
      <CommandInput placeholder={t("search_columns", "Buscar colunas...")} />
      <CommandList>
        <CommandEmpty>{t("no_columns_found", "Nenhuma coluna encontrada")}</CommandEmpty>
        {columns.columns.map((column) => {
          const visible = columns.visibility[column.id] !== false;
          return (
            <CommandItem key={column.id} value={`${column.label} ${column.id}`} data-visible={visible ? "true" : "false"} onSelect={() => columns.onToggle(column.id, !visible)}>
              {column.icon}
              <span className="flex-1">{column.label}</span>
              {visible ? <Eye aria-label={t("visible", "Visível")} /> : <EyeOff aria-label={t("hidden", "Oculto")} />}
            </CommandItem>
          );
        })}
      </CommandList>
    </Command>
  );
}
