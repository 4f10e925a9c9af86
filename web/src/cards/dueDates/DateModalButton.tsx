// A card's compact due-date control (board cards, subtask rows): the label of its start
// (or an empty dashed circle) opening the due-date picker. A change shows at once and is
// saved through the caller's `onSave`, held for a card still being created, or queued
// with the cascade question; a failure puts the previous pair back. Where controls wait for
// intent (board cards) it is the button alone until then.

import { CalendarDays } from "lucide-react";
import { useState, type ComponentProps } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { cn } from "../../kit/cn";
import { DateTimeRangePicker } from "../../kit/dates/DateTimeRangePicker";
import type { DueDateValue } from "../../kit/dates/dueDate";
import { forbiddenToast } from "../../kit/forbiddenToast";
import { useLiveControls } from "../../kit/hooks/liveOnIntent";
import { useMinuteTick } from "../../kit/hooks/useMinuteTick";
import { useStateFollowing } from "../../kit/hooks/useStateFollowing";
import { toast } from "../../kit/toast";
import { Popover, PopoverContent, PopoverTrigger } from "../../kit/ui/popover";
import { Tooltip, TooltipContent, TooltipTrigger } from "../../kit/ui/tooltip";
import { holdCardAction } from "../data/pendingOptimisticCardActions";
import { isTemporaryCardId } from "../cardIdentifiers";
import { DUE_DATE_COLOUR_CLASSES, dueDateLabel, formatDueDate, parseDueDate } from "./dueDates";
import { useDueDateCascade } from "./useDueDateCascade";
import { useUpdateDueDateMutation } from "./useUpdateDueDateMutation";
import { KeepOffCard } from "../KeepOffCard";

export interface DateModalButtonProps {
  /** A server id, a uuid, or the temporary id of a card being created. */
  cardId: number | string;
  /** The card's `due_start` text. */
  date?: string | null;
  /** The card's `due_end` text; `date` when absent. */
  endDate?: string | null;
  /** The card is drawn as a drag image. */
  isOverlay?: boolean;
  onSave?: (dueDate: string | null, dueEnd: string | null) => Promise<void> | void;
  parentCardId?: number | string | null;
  disabled?: boolean;
  maxDate?: Date;
  overdueFromBackend?: boolean | null;
  className?: string;
}

interface ShownPair {
  start: Date | null;
  end: Date | null;
}

const pairOf = (date: string | null | undefined, endDate: string | null | undefined): ShownPair => {
  const start = parseDueDate(date);
  return { start, end: parseDueDate(endDate ?? date) ?? start };
};

type DueDateLabel = ReturnType<typeof dueDateLabel>;

/**
 * The control's button: the start's label (off only for a drag image), or the empty dashed
 * circle (off also when switched off); a trigger's properties go under its own.
 */
function DueDateButton({ label, className, disabled, isOverlay, icon = true, ...button }: ComponentProps<"button"> & { label: DueDateLabel; isOverlay: boolean; icon?: boolean }) {
  const { t } = useTranslation();
  return label ? (
    <button {...button} type="button" data-slot="due-date-button" disabled={isOverlay} className={cn("rounded px-1 text-xs whitespace-nowrap hover:bg-muted", DUE_DATE_COLOUR_CLASSES[label.colour], className)}>
      {label.text}
    </button>
  ) : (
    <button
      {...button}
      type="button"
      data-slot="due-date-button"
      aria-label={t("due_date", "Prazo de entrega")}
      disabled={disabled || isOverlay}
      className={cn("inline-flex size-6 items-center justify-center rounded-full border border-dashed text-muted-foreground hover:text-foreground disabled:opacity-50", className)}
    >
      {icon && <CalendarDays className="size-3.5" />}
    </button>
  );
}

/**
 * Before intent: the button as the live control draws it, closed. With no date at all the
 * face keeps it out of sight until intent, and it draws no icon.
 */
function DueDateLook({ date, isOverlay = false, disabled = false, overdueFromBackend, className }: DateModalButtonProps) {
  const { t } = useTranslation();
  useMinuteTick();
  return <DueDateButton label={dueDateLabel(parseDueDate(date), t, overdueFromBackend)} className={className} disabled={disabled} isOverlay={isOverlay} icon={Boolean(date)} />;
}

export function DateModalButton(props: DateModalButtonProps) {
  const live = useLiveControls();
  return (
    <KeepOffCard>
      {live ? <LiveDateModalButton {...props} /> : <DueDateLook {...props} />}
    </KeepOffCard>
  );
}

function LiveDateModalButton({
  cardId,
  date,
  endDate,
  isOverlay = false,
  onSave,
  parentCardId,
  disabled = false,
  maxDate,
  overdueFromBackend,
  className,
}: DateModalButtonProps) {
  const { t } = useTranslation();
  useMinuteTick();
  const [open, setOpen] = useState(false);
  const [shown, setShown] = useStateFollowing(`${date ?? ""}|${endDate ?? ""}`, () => pairOf(date, endDate));
  const mutation = useUpdateDueDateMutation();
  const { cascadeDialog, withCascade } = useDueDateCascade();
  const label = dueDateLabel(shown.start, t, overdueFromBackend);

  const save = async (value: DueDateValue | null) => {
    if (isOverlay) return;
    const previous = shown;
    setShown(value ? { start: value.start, end: value.end } : { start: null, end: null });
    const dueDate = value ? formatDueDate(value.start) : null;
    const dueEnd = value ? formatDueDate(value.end) : null;
    try {
      if (onSave) await onSave(dueDate, dueEnd);
      else if (isTemporaryCardId(cardId)) holdCardAction(String(cardId), { kind: "due-date", dueDate, dueEnd });
      else await withCascade((extra) => mutation.mutateAsync({ cardId: String(cardId), dueDate, dueEnd, parentCardId, ...extra }));
      toast.success(t("success_edit_date", "Sucesso ao editar data"));
    } catch (error) {
      console.error("Error updating date", error);
      setShown(previous);
      if (!forbiddenToast(error)) toast.error(t("error_updating_date", "Erro ao atualizar data."));
    }
  };

  return (
    <>
      <Popover open={open} onOpenChange={setOpen}>
        <Tooltip>
          <TooltipTrigger asChild>
            <PopoverTrigger asChild>
              <DueDateButton label={label} className={className} disabled={disabled} isOverlay={isOverlay} />
            </PopoverTrigger>
          </TooltipTrigger>
          <TooltipContent>{t("due_date", "Prazo de entrega")}</TooltipContent>
        </Tooltip>
        {open && (
          <PopoverContent className="w-auto p-0 pb-2" align="start">
            <DateTimeRangePicker
              start={shown.start}
              end={shown.end}
              editable={!disabled}
              latest={maxDate}
              onChange={(value) => void save(value)}
              onClear={() => void save(null)}
            />
          </PopoverContent>
        )}
      </Popover>
      {cascadeDialog}
    </>
  );
}
