// The column at the right of the task details ("Informações"): 22 rem wide, the whole
// width on narrow windows, collapsed while the panel is hidden. Its rows come with the
// properties panel.

import { useIsMobile } from "../../kit/hooks/useIsMobile";
import { cn } from "../../kit/cn";
import type { CardDetail } from "../cardRecords";
import { TaskStatusRow } from "../status/TaskStatusRow";
import { useTaskDetails } from "../TaskDetailsProvider";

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
    </aside>
  );
}
