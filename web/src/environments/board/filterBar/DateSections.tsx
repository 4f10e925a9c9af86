// The date sections of the filter bar: one range with the kit's picker, and a group of
// colour-coded ranges behind one trigger with presets, a calendar and the range list.

import { format, isValid, parseISO } from "date-fns";
import { CalendarDays, X } from "lucide-react";
import { useState } from "react";
import type { DateRange as PickedRange } from "react-day-picker";
import { useTranslation } from "../../../kit/hooks/useTranslation";
import { DateRangePicker } from "../../../kit/dates/DateRangePicker";
import type { DateRangePresetKey } from "../../../kit/dates/rangePresets";
import { Button } from "../../../kit/ui/button";
import { Calendar } from "../../../kit/ui/calendar";
import { Popover, PopoverContent, PopoverTrigger } from "../../../kit/ui/popover";
import type { DateRangeItem, FilterItem } from "./filterBarTypes";
import { choosePreset, offeredPresets, presetBounds } from "./sectionRules";

type ItemOf<Type extends FilterItem["type"]> = Extract<FilterItem, { type: Type }>;

const DAY = "yyyy-MM-dd";
const today = () => format(new Date(), DAY);

export const PRESET_GROUPS: readonly { key: string; label: string; presets: DateRangePresetKey[] }[] = [
  { key: "date_preset_group_day", label: "Dia", presets: ["today", "yesterday"] },
  { key: "date_preset_group_week", label: "Semana", presets: ["this_week", "last_week"] },
  { key: "date_preset_group_recent", label: "Últimos dias", presets: ["last_7_days", "last_15_days", "last_30_days"] },
  { key: "date_preset_group_upcoming", label: "Próximos dias", presets: ["next_7_days", "next_15_days", "next_30_days"] },
  { key: "date_preset_group_month", label: "Mês", presets: ["this_month", "last_month", "next_month"] },
  { key: "date_preset_group_year", label: "Ano", presets: ["this_year"] },
];

export const PRESET_LABELS: Readonly<Record<DateRangePresetKey, string>> = {
  today: "Hoje",
  yesterday: "Ontem",
  this_week: "Esta semana",
  last_week: "Semana passada",
  last_7_days: "Últimos 7 dias",
  last_15_days: "Últimos 15 dias",
  last_30_days: "Últimos 30 dias",
  next_7_days: "Próximos 7 dias",
  next_15_days: "Próximos 15 dias",
  next_30_days: "Próximos 30 dias",
  this_month: "Este mês",
  last_month: "Mês passado",
  next_month: "Mês que vem",
  this_year: "Este ano",
};

function parseDay(text: string): Date | undefined {
  if (!text) return undefined;
  const date = parseISO(text);
  return isValid(date) ? date : undefined;
}

const shownDay = (text: string) => {
  const date = parseDay(text);
  return date ? format(date, "dd/MM/yyyy") : text;
};

/** "dd/MM/yyyy - dd/MM/yyyy", or the start date alone. */
export const rangeText = (from: string, to: string): string => (to && to !== from ? `${shownDay(from)} - ${shownDay(to)}` : shownDay(from || to));

export function DateRangeSection({ item }: { item: ItemOf<"date-range"> }) {
  return (
    <div className="flex flex-col gap-1">
      <span className="text-xs font-medium text-muted-foreground">{item.label}</span>
      <DateRangePicker
        label={item.label}
        value={item.from || item.to ? { from: item.from || item.to, to: item.to || item.from } : null}
        onChange={(range) => item.onChange(range?.from ?? "", range?.to ?? "")}
        presets={offeredPresets(item.disableFuture)}
        latest={item.disableFuture ? today() : undefined}
      />
    </div>
  );
}

const hasBound = (range: DateRangeItem) => Boolean(range.from || range.to);

export function DateRangeGroupSection({ item }: { item: ItemOf<"date-range-group"> }) {
  const { t } = useTranslation();
  const [open, setOpen] = useState(false);
  const [selectedKey, setSelectedKey] = useState<string | null>(null);
  const setCount = item.items.filter(hasBound).length;
  const selected = item.items.find((range) => range.key === selectedKey) ?? null;
  const presets = new Set(offeredPresets(item.disableFuture));

  const onOpenChange = (next: boolean) => {
    if (next) setSelectedKey(item.items.find(hasBound)?.key ?? null);
    setOpen(next);
  };

  const pickDays = (picked: PickedRange | undefined) => {
    if (!selected) return;
    if (!picked?.from) return selected.onChange("", "");
    selected.onChange(format(picked.from, DAY), format(picked.to ?? picked.from, DAY));
  };

  const from = selected ? parseDay(selected.from) : undefined;
  const to = selected ? parseDay(selected.to) : undefined;

  return (
    <div className="flex flex-col gap-1">
      <span className="text-xs font-medium text-muted-foreground">{item.label}</span>
      <Popover open={open} onOpenChange={onOpenChange}>
        <PopoverTrigger asChild>
          <Button variant="outline" size="sm" aria-label={item.label} className="justify-start">
            <CalendarDays aria-hidden />
            <span>{setCount > 0 ? t("dates_selected_count", "{{count}} selecionado(s)", { count: setCount }) : t("select_a_date", "Selecione uma data")}</span>
            {item.items.filter(hasBound).map((range) => (
              <span key={range.key} aria-hidden className="size-2 rounded-full" style={{ backgroundColor: range.color }} />
            ))}
          </Button>
        </PopoverTrigger>
        <PopoverContent side="bottom" align="end" collisionPadding={8} className="w-[min(95vw,760px)] p-3" data-filter-popover="">
          <p className="mb-2 text-sm font-medium">{item.label}</p>
          <div className="grid gap-3 md:grid-cols-[auto_auto_1fr]">
            <div role="group" aria-label={t("date_presets", "Períodos")} className="flex flex-col gap-2">
              {PRESET_GROUPS.map((group) => {
                const offered = group.presets.filter((key) => presets.has(key));
                if (offered.length === 0) return null;
                return (
                  <div key={group.key} className="flex flex-col gap-0.5">
                    <span className="text-xs text-muted-foreground">{t(group.key, group.label)}</span>
                    {offered.map((key) => {
                      const bounds = presetBounds(key, item.disableFuture);
                      const active = Boolean(selected && selected.from === bounds.from && selected.to === bounds.to);
                      return (
                        <Button
                          key={key}
                          size="xs"
                          variant="ghost"
                          disabled={!selected}
                          aria-pressed={active}
                          className="justify-start"
                          style={active && selected ? { backgroundColor: `${selected.color}22`, color: selected.color } : undefined}
                          onClick={() => {
                            if (!selected) return;
                            const next = choosePreset(key, selected, item.disableFuture);
                            selected.onChange(next.from, next.to);
                          }}
                        >
                          {t(key, PRESET_LABELS[key])}
                        </Button>
                      );
                    })}
                  </div>
                );
              })}
            </div>
            <Calendar
              mode="range"
              numberOfMonths={1}
              selected={from ? { from, to: to ?? from } : undefined}
              defaultMonth={from ?? item.defaultMonth}
              onSelect={pickDays}
              disabled={item.disableFuture ? { after: new Date() } : undefined}
            />
            <div className="flex flex-col gap-1">
              <span className="text-xs text-muted-foreground">{t("select_an_option_to_choose_date", "Escolha o tipo de data")}</span>
              {item.items.map((range) => (
                <div key={range.key} className="flex items-center gap-1">
                  <Button
                    variant={range.key === selectedKey ? "secondary" : "ghost"}
                    size="sm"
                    aria-pressed={range.key === selectedKey}
                    className="flex-1 justify-start"
                    onClick={() => setSelectedKey(range.key)}
                  >
                    <span aria-hidden className="size-2.5 rounded-full" style={{ backgroundColor: range.color }} />
                    <span className="flex flex-col items-start">
                      <span>{range.label}</span>
                      <span className="text-xs text-muted-foreground">{hasBound(range) ? rangeText(range.from, range.to) : t("select_a_date", "Selecione uma data")}</span>
                    </span>
                  </Button>
                  {hasBound(range) && (
                    <Button variant="ghost" size="icon" aria-label={`${t("clear", "Limpar")} ${range.label}`} onClick={() => range.onChange("", "")}>
                      <X aria-hidden />
                    </Button>
                  )}
                </div>
              ))}
            </div>
          </div>
        </PopoverContent>
      </Popover>
    </div>
  );
}
