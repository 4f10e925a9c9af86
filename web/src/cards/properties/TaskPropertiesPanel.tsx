// The column at the right of the task details ("Informações"): 22 rem wide, the whole
// width on narrow windows, collapsed while the panel is hidden. It holds the card's
// property rows.

import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { useIsMobile } from "../../kit/hooks/useIsMobile";
import { cn } from "../../kit/cn";
import type { Card, CardDetail } from "../cardRecords";
import { DateModalButton } from "../dueDates/DateModalButton";
import { ResponsiblePicker } from "../responsibles/ResponsiblePicker";
import { TagEditor } from "../tags/TagEditor";
import { TaskStatusRow } from "../status/TaskStatusRow";
import { useTaskDetails } from "../TaskDetailsProvider";
import { useCardPermissions } from "../useCardPermissions";

function PanelRow({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div data-slot="panel-row" className="flex items-center gap-3 px-4 py-2">
      <span className="w-28 shrink-0 text-sm text-muted-foreground">{label}</span>
      <div className="min-w-0 flex-1">{children}</div>
    </div>
  );
}

function CardRows({ card, readOnly }: { card: Card; readOnly: boolean }) {
  const { t } = useTranslation();
  const { canEditContent, isPrivate, originEnvironmentId } = useCardPermissions(card);
  const editable = canEditContent && !readOnly && !card.deleted_at;
  return (
    <>
      <PanelRow label={t("responsibles", "Responsáveis")}>
        <ResponsiblePicker card={card} environmentId={originEnvironmentId} isPrivate={isPrivate} editable={editable} />
      </PanelRow>
      <PanelRow label={t("tags_text", "Etiquetas")}>
        <TagEditor card={card} environmentId={originEnvironmentId} editable={editable} />
      </PanelRow>
      <PanelRow label={t("task_property_due_date", "Prazo")}>
        <DateModalButton cardId={card.id} date={card.due_start} endDate={card.due_end} disabled={!editable} overdueFromBackend={card.is_overdue as boolean | null | undefined} />
      </PanelRow>
    </>
  );
}

export function TaskPropertiesPanel({ detail }: { detail: CardDetail | null }) {
  const { isPanelOpen, isReadOnly } = useTaskDetails();
  const isMobile = useIsMobile();
  return (
    <aside
      data-slot="task-properties-panel"
      data-open={isPanelOpen}
      data-card-id={detail?.card.id}
      className={cn(
        "shrink-0 overflow-y-auto border-l bg-background transition-[width] duration-200",
        !isPanelOpen ? "w-0 border-l-0" : isMobile ? "w-full" : "w-[22rem]",
      )}
    >
      {detail && <TaskStatusRow card={detail.card} readOnly={isReadOnly} />}
      {detail && <CardRows card={detail.card} readOnly={isReadOnly} />}
    </aside>
  );
}
