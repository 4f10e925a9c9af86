// What every task-details layout holds, top to bottom: the toolbar, the deleted-card
// banner, then the content column (title and tabs kept on top while the tab scrolls)
// beside the properties panel. Narrow, the open panel takes the whole width.

import { useIsMobile } from "../../kit/hooks/useIsMobile";
import { cn } from "../../kit/cn";
import { TaskPropertiesPanel } from "../properties/TaskPropertiesPanel";
import { DeletedCardBanner } from "./DeletedCardBanner";
import { TaskDetailsHeader } from "./TaskDetailsHeader";
import { TaskTabBody } from "./TaskTabs";
import { useShownCard } from "./useShownCard";

export function TaskDetailsFrame() {
  const isMobile = useIsMobile();
  const { details, detail } = useShownCard();
  return (
    <div data-slot="task-details" data-card-uuid={details.cardUuid} className="flex h-full min-h-0 flex-col bg-background">
      <TaskDetailsHeader part="toolbar" />
      <DeletedCardBanner />
      <div className="flex min-h-0 flex-1">
        <div className={cn("flex min-w-0 flex-1 flex-col overflow-y-auto", isMobile && details.isPanelOpen && "hidden")}>
          <div className="sticky top-0 z-10 bg-background">
            <TaskDetailsHeader part="body" />
          </div>
          <TaskTabBody />
        </div>
        <TaskPropertiesPanel detail={detail} />
      </div>
    </div>
  );
}
