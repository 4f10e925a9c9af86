// The panel's due date: the start (and the end on another day) written short, red with
// "Vencido" when overdue, opening the due-date picker. The caller saves; when the save
// reports false the box shows the old dates again.

import { useState } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { cn } from "../../kit/cn";
import { DateTimeRangePicker } from "../../kit/dates/DateTimeRangePicker";
import type { DueDateValue } from "../../kit/dates/dueDate";
import { useMinuteTick } from "../../kit/hooks/useMinuteTick";
import { useStateFollowing } from "../../kit/hooks/useStateFollowing";
import { Popover, PopoverContent, PopoverTrigger } from "../../kit/ui/popover";
import { formatDueDate, isOverdue, parseDueDate } from "../dueDates/dueDates";
import { dueBoxText } from "./panelFields";

export interface DueDateBoxProps {
  start: string | null | undefined;
  end: string | null | undefined;
  overdueFromServer?: boolean | null;
  disabled?: boolean;
  onSave: (dueDate: string | null, dueEnd: string | null) => Promise<boolean>;
}

const pairOf = (start: string | null | undefined, end: string | null | undefined) => {
  const first = parseDueDate(start);
  return { start: first, end: parseDueDate(end) ?? first };
};

export function DueDateBox({ start, end, overdueFromServer, disabled = false, onSave }: DueDateBoxProps) {
  const { t } = useTranslation();
  useMinuteTick();
  const [open, setOpen] = useState(false);
  const [shown, setShown] = useStateFollowing(`${start ?? ""}|${end ?? ""}`, () => pairOf(start, end));
  const overdue = shown.start !== null && isOverdue(shown.start, overdueFromServer);

  const choose = async (value: DueDateValue | null) => {
    const previous = shown;
    setShown(value ? { start: value.start, end: value.end } : { start: null, end: null });
    const kept = await onSave(value ? formatDueDate(value.start) : null, value ? formatDueDate(value.end) : null);
    if (!kept) setShown(previous);
  };

  return (
    <Popover open={open} onOpenChange={setOpen}>
      <PopoverTrigger asChild disabled={disabled}>
        <button
          type="button"
          data-slot="due-date-box"
          aria-label={t("task_property_due_date", "Prazo")}
          className={cn("flex items-center gap-2 rounded px-2 py-1 text-sm hover:bg-muted disabled:hover:bg-transparent", overdue && "text-red-600 dark:text-red-500")}
        >
          <span>{dueBoxText(shown.start, shown.end)}</span>
          {overdue && <span className="rounded bg-red-100 px-1.5 text-xs font-medium text-red-700 dark:bg-red-950 dark:text-red-300">{t("overdue", "Vencido")}</span>}
        </button>
      </PopoverTrigger>
      {open && (
        <PopoverContent className="w-auto p-0 pb-2" align="start">
          <DateTimeRangePicker start={shown.start} end={shown.end} editable={!disabled} onChange={(value) => void choose(value)} onClear={() => void choose(null)} />
        </PopoverContent>
      )}
    </Popover>
  );
}
