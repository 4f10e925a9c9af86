// The "Status" row of the task details' properties panel: the status control as a badge.

import { useTranslation } from "../../kit/hooks/useTranslation";
import type { Card } from "../cardRecords";
import { FinishTaskButton } from "./FinishTaskButton";

export function TaskStatusRow({ card, readOnly }: { card: Card; readOnly: boolean }) {
  const { t } = useTranslation();
  return (
    <div data-slot="panel-row" data-locked={readOnly || undefined} className="flex items-center gap-3 px-4 py-2">
      <span className="w-28 shrink-0 text-sm text-muted-foreground">{t("status_text", "Status")}</span>
      <FinishTaskButton
        variant="tag"
        item_id={card.id}
        item_uuid={card.uuid}
        status={card.finished_at ?? null}
        statusProgress={card.started_at ?? null}
        card={card}
        disabled={readOnly}
      />
    </div>
  );
}
