// A labelled button with the chosen range (or its preset's name) that opens presets and a
// two-month range calendar. Values are "yyyy-MM-dd" texts.

import { endOfDay, format, isAfter, isValid, parseISO, startOfDay } from "date-fns";
import { CalendarDays, X } from "lucide-react";
import { useState } from "react";
import type { DateRange as PickedRange } from "react-day-picker";
import { useTranslation } from "../hooks/useTranslation";
import { cn } from "../cn";
import { Button } from "../ui/button";
import { Calendar } from "../ui/calendar";
import { Popover, PopoverContent, PopoverTrigger } from "../ui/popover";
import { DATE_RANGE_PRESETS, presetOfRange, presetRange, type DateRange, type DateRangePresetKey } from "./rangePresets";

export interface DayRangeValue {
  from: string;
  to: string;
}

interface DateRangePickerProps {
  label: string;
  value?: DayRangeValue | null;
  onChange: (value: DayRangeValue | null) => void;
  showPresets?: boolean;
  /** The presets offered; all of them by default. */
  presets?: readonly DateRangePresetKey[];
  /** The latest selectable day ("yyyy-MM-dd"). */
  latest?: string;
  /** How a range without a preset is written on the button. */
  formatRange?: (range: DateRange) => string;
  placeholder?: string;
  className?: string;
}

const DAY = "yyyy-MM-dd";

function parseDay(text: string | undefined): Date | undefined {
  if (!text) return undefined;
  const date = parseISO(text);
  return isValid(date) ? date : undefined;
}

function toRange(value: DayRangeValue | null | undefined): DateRange | undefined {
  const from = parseDay(value?.from);
  const to = parseDay(value?.to) ?? from;
  return from && to ? { from: startOfDay(from), to: endOfDay(to) } : undefined;
}

const defaultFormat = ({ from, to }: DateRange) => `${format(from, "dd/MM/yyyy")} – ${format(to, "dd/MM/yyyy")}`;

export function DateRangePicker({
  label,
  value,
  onChange,
  showPresets = true,
  presets,
  latest,
  formatRange = defaultFormat,
  placeholder = "Selecionar período",
  className,
}: DateRangePickerProps) {
  const { t } = useTranslation();
  const [open, setOpen] = useState(false);
  const range = toRange(value);
  const latestDay = parseDay(latest);
  const preset = range ? presetOfRange(range) : undefined;
  const presetLabel = DATE_RANGE_PRESETS.find((item) => item.key === preset);
  const text = range ? (presetLabel ? t(presetLabel.key, presetLabel.label) : formatRange(range)) : placeholder;

  const choose = (next: DateRange) => {
    const to = latestDay && isAfter(next.to, endOfDay(latestDay)) ? latestDay : next.to;
    onChange({ from: format(next.from, DAY), to: format(to, DAY) });
  };

  const pick = (picked: PickedRange | undefined) => {
    if (!picked?.from) return onChange(null);
    choose({ from: picked.from, to: picked.to ?? picked.from });
  };

  return (
    <div data-slot="date-range-picker" className={cn("inline-flex items-center gap-1", className)}>
      <Popover open={open} onOpenChange={setOpen}>
        <PopoverTrigger asChild>
          <Button variant="outline" size="sm" aria-label={`${label}: ${text}`} className={cn(!range && "text-muted-foreground")}>
            <CalendarDays aria-hidden />
            <span className="truncate">{text}</span>
          </Button>
        </PopoverTrigger>
        <PopoverContent align="start" className="flex w-auto p-0">
          {showPresets && (
            <div role="group" aria-label="Períodos" className="flex w-[190px] shrink-0 flex-col gap-0.5 overflow-y-auto border-r p-2">
              {DATE_RANGE_PRESETS.filter((item) => !presets || presets.includes(item.key)).map((item) => (
                <Button
                  key={item.key}
                  variant={item.key === preset ? "secondary" : "ghost"}
                  size="sm"
                  className="justify-start rounded-md"
                  onClick={() => {
                    choose(presetRange(item.key));
                    setOpen(false);
                  }}
                >
                  {t(item.key, item.label)}
                </Button>
              ))}
            </div>
          )}
          <Calendar
            mode="range"
            numberOfMonths={2}
            selected={range ? { from: range.from, to: range.to } : undefined}
            defaultMonth={range?.from}
            onSelect={pick}
            disabled={latestDay ? { after: latestDay } : undefined}
          />
        </PopoverContent>
      </Popover>
      {range && (
        <Button variant="ghost" size="icon" aria-label={t("clear", "Limpar")} onClick={() => onChange(null)}>
          <X aria-hidden />
        </Button>
      )}
    </div>
  );
}
