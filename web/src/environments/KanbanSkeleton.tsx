// The kanban while its page loads: a row of columns with a few cards each.

import { Skeleton } from "../kit/ui/skeleton";

export function KanbanSkeleton() {
  return (
    <div data-slot="kanban-skeleton" aria-busy="true" className="flex flex-1 gap-4 overflow-hidden p-4">
      {Array.from({ length: 4 }, (_, column) => (
        <div key={column} className="flex w-72 shrink-0 flex-col gap-3">
          <Skeleton className="h-6 w-32" />
          {Array.from({ length: 3 + (column % 2) }, (_, card) => (
            <Skeleton key={card} className="h-24 rounded-xl" />
          ))}
        </div>
      ))}
    </div>
  );
}
