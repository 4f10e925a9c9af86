// The left of the task-details toolbar: back to the parent card when there is one (or
// the stack is deeper), else the previous and next sibling cards.

import { ChevronDown, ChevronLeft, ChevronUp } from "lucide-react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { Button } from "../../kit/ui/button";
import { Skeleton } from "../../kit/ui/skeleton";
import type { CardDetail } from "../cardRecords";
import type { TaskDetails } from "../TaskDetailsProvider";

export interface ParentCard {
  uuid?: string;
  title?: string;
}

/** The card above the shown one: the previous stack entry, else the card's parent, else its breadcrumb's. */
export function parentOf(details: Pick<TaskDetails, "stack" | "titles">, detail: CardDetail | null): ParentCard | null {
  const { stack, titles } = details;
  if (stack.length > 1) {
    const uuid = stack[stack.length - 2];
    return { uuid, title: titles[uuid] };
  }
  const card = detail?.card;
  if (card?.parent_card) return { uuid: card.parent_card.uuid, title: card.parent_card.title };
  if (!card?.parent_card_id) return null;
  const entry = detail?.breadcrumb?.find((candidate) => candidate.id === card.parent_card_id);
  return { uuid: entry?.uuid, title: entry?.title };
}

export function TaskNavigation({ details, detail, loading }: { details: TaskDetails; detail: CardDetail | null; loading: boolean }) {
  const { t } = useTranslation();
  if (loading) return <Skeleton data-slot="task-breadcrumb-skeleton" className="h-5 w-32" />;
  const parent = parentOf(details, detail);
  if (parent) {
    const back = () => (parent.uuid ? details.openTask(parent.uuid, parent.title, undefined, false, { replaceStack: true }) : details.popTask());
    return (
      <Button variant="ghost" size="sm" onClick={back} className="gap-1">
        <ChevronLeft className="size-4" aria-hidden />
        <span className="max-w-[160px] truncate">{parent.title || t("back_text", "Voltar")}</span>
      </Button>
    );
  }
  return (
    <div className="flex items-center gap-1">
      <Button variant="ghost" size="icon" aria-label={t("previous_card", "Tarefa anterior")} disabled={!details.hasPrevTask} onClick={() => details.goToAdjacentTask(-1)}>
        <ChevronUp className="size-4" aria-hidden />
      </Button>
      <Button variant="ghost" size="icon" aria-label={t("next_text", "Próximo")} disabled={!details.hasNextTask} onClick={() => details.goToAdjacentTask(1)}>
        <ChevronDown className="size-4" aria-hidden />
      </Button>
    </div>
  );
}
