// The recurrence settings of a task. In draft mode (a task being created) nothing is sent:
// Save hands the value to the caller. The fields are loaded again each time it opens.

import { useState } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { cn } from "../../kit/cn";
import { Button } from "../../kit/ui/button";
import { Dialog, DialogContent, DialogFooter, DialogHeader, DialogTitle } from "../../kit/ui/dialog";
import { Input } from "../../kit/ui/input";
import { Label } from "../../kit/ui/label";
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from "../../kit/ui/select";
import { clampedCount, cleanedDraft, draftValue, FREQUENCIES, frequencyLabel, recurrenceSummary, weekdayShort, type RecurrenceDraft, type RecurrenceFrequency } from "./recurrenceConfig";

export interface RecurrenceDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  environmentId?: number | string | null;
  pipelineId?: number | string | null;
  /** An environment and a column are needed (default true). */
  requireEnvironment?: boolean;
  /** Nothing is sent: Save hands the value to `onDraftSubmit`. */
  draft: true;
  draftValue?: RecurrenceDraft | null;
  onDraftSubmit: (value: RecurrenceDraft) => void;
}

const WEEK = [0, 1, 2, 3, 4, 5, 6];
const MAX_DAY_OF_MONTH = 31;
const MAX_QUANTITY = 50;

const UNITS: Record<RecurrenceFrequency, [one: string, oneText: string, many: string, manyText: string]> = {
  daily: ["recurrence_unit_day", "dia", "recurrence_unit_days", "dias"],
  weekly: ["recurrence_unit_week", "semana", "recurrence_unit_weeks", "semanas"],
  monthly: ["recurrence_unit_month", "mês", "recurrence_unit_months", "meses"],
  yearly: ["recurrence_unit_year", "ano", "recurrence_unit_years", "anos"],
};

/** Whether Save may run: a time, an interval of at least 1 and, weekly, a day. */
export function savable(draft: RecurrenceDraft): boolean {
  return draft.time !== "" && draft.interval >= 1 && (draft.frequency !== "weekly" || (draft.week_days?.length ?? 0) > 0);
}

/** The fields are loaded from the draft each time the dialog opens. */
export function RecurrenceDialog(props: RecurrenceDialogProps) {
  return props.open ? <RecurrenceForm {...props} /> : null;
}

function RecurrenceForm({ onOpenChange, environmentId, pipelineId, requireEnvironment = true, draftValue: initial, onDraftSubmit }: RecurrenceDialogProps) {
  const { t } = useTranslation();
  const [fields, setFields] = useState<RecurrenceDraft>(() => cleanedDraft(initial));

  const set = (change: Partial<RecurrenceDraft>) => setFields((current) => ({ ...current, ...change }));
  const toggleDay = (day: number) => {
    const days = fields.week_days ?? [];
    set({ week_days: (days.includes(day) ? days.filter((held) => held !== day) : [...days, day]).sort((a, b) => a - b) });
  };
  const missingPlace = requireEnvironment && (!environmentId || !pipelineId);
  const [oneKey, oneText, manyKey, manyText] = UNITS[fields.frequency];

  const save = () => {
    onDraftSubmit(draftValue(fields));
    onOpenChange(false);
  };

  return (
    <Dialog open onOpenChange={onOpenChange}>
      <DialogContent data-slot="recurrence-dialog" className="sm:max-w-md">
        <DialogHeader>
          <DialogTitle>{t("recurrence_label", "Recorrência")}</DialogTitle>
        </DialogHeader>
        {missingPlace && (
          <p role="alert" className="rounded-md bg-amber-50 px-3 py-2 text-sm text-amber-800 dark:bg-amber-950 dark:text-amber-200">
            {t("recurrence_missing_env_pipeline", "A tarefa precisa de ambiente e pipeline para ser recorrente.")}
          </p>
        )}
        <div className="grid gap-3">
          <Label className="grid gap-1">
            {t("recurrence_frequency", "Frequência")}
            <Select value={fields.frequency} onValueChange={(value) => set({ frequency: value as RecurrenceFrequency })}>
              <SelectTrigger aria-label={t("recurrence_frequency", "Frequência")}>
                <SelectValue />
              </SelectTrigger>
              <SelectContent>
                {FREQUENCIES.map((frequency) => (
                  <SelectItem key={frequency} value={frequency}>
                    {frequencyLabel(frequency, t)}
                  </SelectItem>
                ))}
              </SelectContent>
            </Select>
          </Label>
          <Label className="grid gap-1">
            {t("recurrence_repeat_every", "Repetir a cada")}
            <span className="flex items-center gap-2">
              <Input type="number" min={1} className="w-20" value={fields.interval} onChange={(event) => set({ interval: clampedCount(event.target.value, 1) })} />
              <span className="text-sm text-muted-foreground">{fields.interval === 1 ? t(oneKey, oneText) : t(manyKey, manyText)}</span>
            </span>
          </Label>
          {fields.frequency === "weekly" && (
            <div className="grid gap-1">
              <span className="text-sm font-medium">{t("recurrence_on_days", "Nos dias")}</span>
              <div className="flex gap-1">
                {WEEK.map((day) => {
                  const on = fields.week_days?.includes(day) ?? false;
                  return (
                    <button
                      key={day}
                      type="button"
                      aria-pressed={on}
                      onClick={() => toggleDay(day)}
                      className={cn("size-8 rounded-full border text-xs", on ? "border-primary bg-primary text-primary-foreground" : "hover:bg-muted")}
                    >
                      {weekdayShort(day, t)}
                    </button>
                  );
                })}
              </div>
            </div>
          )}
          {fields.frequency === "monthly" && (
            <Label className="grid gap-1">
              {t("recurrence_day_of_month", "Dia do mês")}
              <Input
                type="number"
                min={1}
                max={MAX_DAY_OF_MONTH}
                className="w-20"
                value={fields.mouth_day}
                onChange={(event) => set({ mouth_day: String(clampedCount(event.target.value, 1, MAX_DAY_OF_MONTH)) })}
              />
            </Label>
          )}
          <Label className="grid gap-1">
            {t("recurrence_time", "Horário")}
            <Input type="time" className="w-28" value={fields.time} onChange={(event) => set({ time: event.target.value.slice(0, 5) })} />
          </Label>
          <Label className="grid gap-1">
            {t("recurrence_quantity", "Quantidade de cards")}
            <Input type="number" min={1} max={MAX_QUANTITY} className="w-20" value={fields.quantity} onChange={(event) => set({ quantity: clampedCount(event.target.value, 1, MAX_QUANTITY) })} />
          </Label>
          <p className="text-sm text-muted-foreground">
            {t("recurrence_summary_label", "Resumo:")} {recurrenceSummary(fields, t)}
          </p>
        </div>
        <DialogFooter>
          <Button variant="outline" onClick={() => onOpenChange(false)}>
            {t("cancel", "Cancelar")}
          </Button>
          <Button onClick={save} disabled={!savable(fields)}>
            {t("save", "Salvar")}
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}
