// The cascade question of a due-date change: when the server answers that some subtasks
// fall due after the parent's new date, ask whether to pull them along; "Puxar junto"
// repeats the change with `cascadeSubtasks`, "Cancelar" (or closing) fails it with
// `CascadeCancelled`.

import { format, isValid, parseISO } from "date-fns";
import { useCallback, useRef, useState, type ReactElement } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { Button } from "../../kit/ui/button";
import { Dialog, DialogContent, DialogDescription, DialogFooter, DialogHeader, DialogTitle } from "../../kit/ui/dialog";
import { CascadeCancelled, cascadeConflict, type CascadeSubtask } from "./cascade";
import { useHasBeenTrue } from "../../kit/hooks/useHasBeenTrue";

export const CASCADE_ROWS_SHOWN = 8;

export interface CascadeFields {
  cascadeSubtasks?: true;
}

export type CascadeRun<T> = (extra: CascadeFields) => Promise<T>;

/** "dd/MM/yyyy HH:mm" of a due start read as ISO (a blank taken as "T"); empty when unreadable. */
export function cascadeDueText(text: string | null | undefined): string {
  if (typeof text !== "string") return "";
  const date = parseISO(text.trim().replace(" ", "T"));
  return isValid(date) ? format(date, "dd/MM/yyyy HH:mm") : "";
}

function CascadeDialog({ subtasks, onAnswer }: { subtasks: CascadeSubtask[] | null; onAnswer: (pull: boolean) => void }) {
  const { t } = useTranslation();
  const shown = (subtasks ?? []).slice(0, CASCADE_ROWS_SHOWN);
  const more = (subtasks?.length ?? 0) - shown.length;
  return (
    <Dialog open={subtasks !== null} onOpenChange={(open) => !open && onAnswer(false)}>
      <DialogContent data-slot="due-date-cascade-dialog" className="sm:max-w-md">
        <DialogHeader>
          <DialogTitle>{t("due_date_cascade_title", "Subtarefas vencem depois do novo prazo")}</DialogTitle>
          <DialogDescription>
            {t("due_date_cascade_description", "Estas subtarefas têm prazo posterior ao que você acabou de definir. Quer puxar o prazo delas junto?")}
          </DialogDescription>
        </DialogHeader>
        <ul className="flex flex-col gap-1 text-sm">
          {shown.map((subtask) => (
            <li key={String(subtask.id)} className="flex justify-between gap-3">
              <span className="truncate">{subtask.title || `#${subtask.id}`}</span>
              <span className="shrink-0 text-muted-foreground">{cascadeDueText(subtask.due_start)}</span>
            </li>
          ))}
          {more > 0 && <li className="text-muted-foreground">{t("due_date_cascade_more", "e mais {{count}}", { count: more })}</li>}
        </ul>
        <DialogFooter>
          <Button variant="outline" onClick={() => onAnswer(false)}>
            {t("cancel", "Cancelar")}
          </Button>
          <Button onClick={() => onAnswer(true)}>{t("due_date_cascade_confirm", "Puxar junto")}</Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}

/** The dialog (mounted from its first question on) and the change wrapped in the question. */
export function useDueDateCascade(): { cascadeDialog: ReactElement | null; withCascade: <T>(run: CascadeRun<T>) => Promise<T> } {
  const [subtasks, setSubtasks] = useState<CascadeSubtask[] | null>(null);
  const askedOnce = useHasBeenTrue(subtasks !== null);
  const answerRef = useRef<((pull: boolean) => void) | null>(null);

  const answer = useCallback((pull: boolean) => {
    const settle = answerRef.current;
    answerRef.current = null;
    setSubtasks(null);
    settle?.(pull);
  }, []);

  const withCascade = useCallback(async <T,>(run: CascadeRun<T>): Promise<T> => {
    try {
      return await run({});
    } catch (error) {
      const conflicting = cascadeConflict(error);
      if (!conflicting) throw error;
      // an earlier question still open counts as declined
      answerRef.current?.(false);
      const pull = await new Promise<boolean>((resolve) => {
        answerRef.current = resolve;
        setSubtasks(conflicting);
      });
      if (!pull) throw new CascadeCancelled();
      return run({ cascadeSubtasks: true });
    }
  }, []);

  return { cascadeDialog: askedOnce ? <CascadeDialog subtasks={subtasks} onAnswer={answer} /> : null, withCascade };
}
