// The due-date editor: a day or a range, with or without a time of day. Every change is
// normalised before it is reported.

import { format, isSameDay, set, startOfDay } from "date-fns";
import { useId, useState, type KeyboardEvent } from "react";
import type { DateRange as PickedRange } from "react-day-picker";
import { useTranslation } from "../hooks/useTranslation";
import { Button } from "../ui/button";
import { Calendar } from "../ui/calendar";
import { Input } from "../ui/input";
import { Label } from "../ui/label";
import { Switch } from "../ui/switch";
import { hasTimeOfDay, initialDueDateSwitches, normaliseDueDate, parseTimePart, parseTypedDay, type DueDateValue } from "./dueDate";

interface DateTimeRangePickerProps {
  start?: Date | null;
  end?: Date | null;
  onChange: (value: DueDateValue) => void;
  onClear?: () => void;
  /** Editing allowed; without it every box and switch is disabled. */
  editable?: boolean;
  latest?: Date;
}

const withTimeOf = (day: Date, time: Date) =>
  set(day, { hours: time.getHours(), minutes: time.getMinutes(), seconds: 0, milliseconds: 0 });

/** Editable text that starts over whenever the value it shows changes. */
function useSyncedText(shown: string): [string, (text: string) => void] {
  const [text, setText] = useState(shown);
  const [syncedWith, setSyncedWith] = useState(shown);
  if (syncedWith !== shown) {
    setSyncedWith(shown);
    setText(shown);
  }
  return [text, setText];
}

/** "ddMMyyyy" digits written with the slashes that appear while typing. */
function slashed(digits: string): string {
  return [digits.slice(0, 2), digits.slice(2, 4), digits.slice(4, 8)].filter(Boolean).join("/");
}

function DateBox({ label, value, disabled, onCommit }: { label: string; value: Date; disabled: boolean; onCommit: (day: Date) => void }) {
  const id = useId();
  const shown = format(value, "dd/MM/yyyy");
  const [text, setText] = useSyncedText(shown);
  return (
    <div className="flex flex-col gap-1">
      <Label htmlFor={id} className="text-xs text-muted-foreground">
        {label}
      </Label>
      <Input
        id={id}
        inputMode="numeric"
        value={text}
        disabled={disabled}
        className="h-8 w-28"
        onChange={(event) => {
          const digits = event.target.value.replace(/\D/g, "").slice(0, 8);
          setText(slashed(digits));
          if (digits.length === 8) {
            const day = parseTypedDay(digits, value);
            if (day) onCommit(day);
          }
        }}
        onBlur={() => setText(shown)}
      />
    </div>
  );
}

function TimeBox({ label, part, value, disabled, onCommit }: {
  label: string;
  part: "hours" | "minutes";
  value: number;
  disabled: boolean;
  onCommit: (value: number) => void;
}) {
  const shown = String(value).padStart(2, "0");
  const [text, setText] = useSyncedText(shown);
  const commit = (typed: string) => {
    const parsed = parseTimePart(typed, part);
    if (parsed === undefined) return setText(shown);
    if (parsed !== value) onCommit(parsed);
    setText(String(parsed).padStart(2, "0"));
  };
  return (
    <Input
      aria-label={label}
      inputMode="numeric"
      value={text}
      disabled={disabled}
      className="h-8 w-12 text-center"
      onChange={(event) => {
        const digits = event.target.value.replace(/\D/g, "").slice(0, 2);
        if (digits && parseTimePart(digits, part) === undefined) return;
        setText(digits);
        if (digits.length === 2) commit(digits);
      }}
      onBlur={() => commit(text)}
      onKeyDown={(event: KeyboardEvent<HTMLInputElement>) => {
        if (event.key === "Enter") commit(text);
      }}
    />
  );
}

export function DateTimeRangePicker({ start, end, onChange, onClear, editable = true, latest }: DateTimeRangePickerProps) {
  const { t } = useTranslation();
  const initial = initialDueDateSwitches(start, end);
  const [hasEnd, setHasEnd] = useState(initial.hasEnd);
  const [includeTime, setIncludeTime] = useState(initial.includeTime);
  const [month, setMonth] = useState<Date>(start ?? new Date());
  const disabled = !editable;

  const report = (value: DueDateValue, switches = { hasEnd, includeTime }) => onChange(normaliseDueDate(value, { ...switches, latest }));
  const current = (): DueDateValue => {
    const from = start ?? new Date();
    return { start: from, end: end ?? from };
  };

  const pickSingle = (day: Date | undefined) => {
    if (!day) return onClear?.();
    const timed = start ? withTimeOf(day, start) : startOfDay(day);
    report({ start: timed, end: timed });
  };

  const pickRange = (picked: PickedRange | undefined) => {
    if (!picked?.from) return onClear?.();
    const last = picked.to ?? picked.from;
    const startTime = start ?? startOfDay(picked.from);
    const endTime = isSameDay(picked.from, last) ? startTime : (end ?? startTime);
    report({ start: withTimeOf(picked.from, startTime), end: withTimeOf(last, endTime) });
  };

  const toggle = (switches: { hasEnd: boolean; includeTime: boolean }) => {
    setHasEnd(switches.hasEnd);
    setIncludeTime(switches.includeTime);
    report(current(), switches);
  };

  const setTime = (which: "start" | "end", part: "hours" | "minutes", value: number) => {
    const pair = current();
    const changed = set(pair[which], { [part]: value });
    if (which === "start") report({ start: changed, end: hasEnd ? pair.end : set(pair.end, { [part]: value }) });
    else report({ start: pair.start, end: changed });
  };

  const setDay = (which: "start" | "end", day: Date) => {
    const pair = current();
    setMonth(day);
    report(which === "start" ? { start: day, end: hasEnd ? pair.end : day } : { start: pair.start, end: day });
  };

  const disabledDays = latest ? { after: latest } : undefined;
  const latestText = latest ? format(latest, hasTimeOfDay(latest) ? "dd/MM/yyyy HH:mm" : "dd/MM/yyyy") : "";

  return (
    <div data-slot="date-time-range-picker" className="flex w-fit flex-col gap-3">
      {hasEnd ? (
        <Calendar
          mode="range"
          month={month}
          onMonthChange={setMonth}
          selected={start ? { from: start, to: end ?? start } : undefined}
          onSelect={pickRange}
          disabled={disabled || disabledDays}
        />
      ) : (
        <Calendar mode="single" month={month} onMonthChange={setMonth} selected={start ?? undefined} onSelect={pickSingle} disabled={disabled || disabledDays} />
      )}
      {latest && <p className="px-3 text-xs text-muted-foreground">{t("due_date_max_hint", "No máximo {{date}} (prazo da tarefa)", { date: latestText })}</p>}
      {start && (
        <div className="flex flex-wrap items-end gap-3 px-3">
          <div className="flex items-end gap-1">
            <DateBox label={t("due_start_short", "Início")} value={start} disabled={disabled} onCommit={(day) => setDay("start", day)} />
            {includeTime && (
              <>
                <TimeBox label={t("hours", "Horas")} part="hours" value={start.getHours()} disabled={disabled} onCommit={(value) => setTime("start", "hours", value)} />
                <TimeBox label={t("minutes", "Minutos")} part="minutes" value={start.getMinutes()} disabled={disabled} onCommit={(value) => setTime("start", "minutes", value)} />
              </>
            )}
          </div>
          {hasEnd && (
            <div className="flex items-end gap-1">
              <DateBox label={t("due_end_short", "Fim")} value={end ?? start} disabled={disabled} onCommit={(day) => setDay("end", day)} />
              {includeTime && (
                <>
                  <TimeBox label={t("hours", "Horas")} part="hours" value={(end ?? start).getHours()} disabled={disabled} onCommit={(value) => setTime("end", "hours", value)} />
                  <TimeBox label={t("minutes", "Minutos")} part="minutes" value={(end ?? start).getMinutes()} disabled={disabled} onCommit={(value) => setTime("end", "minutes", value)} />
                </>
              )}
            </div>
          )}
        </div>
      )}
      <div className="flex flex-col gap-2 border-t px-3 pt-3">
        <label className="flex items-center justify-between gap-3 text-sm">
          {t("due_date_has_end", "Data de término")}
          <Switch checked={hasEnd} disabled={disabled} onCheckedChange={(checked) => toggle({ hasEnd: checked, includeTime })} />
        </label>
        <label className="flex items-center justify-between gap-3 text-sm">
          {t("due_date_include_time", "Incluir hora")}
          <Switch checked={includeTime} disabled={disabled} onCheckedChange={(checked) => toggle({ hasEnd, includeTime: checked })} />
        </label>
      </div>
      {start && onClear && (
        <Button variant="ghost" size="sm" className="mx-3 mb-2 self-start" disabled={disabled} onClick={onClear}>
          {t("clear", "Limpar")}
        </Button>
      )}
    </div>
  );
}
