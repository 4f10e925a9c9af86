// The kanban while its page loads: three columns, column i holding 3 + ((s + 7i) mod 2)
// cards, s being the sum of the character codes of the seed (the environment's id, else
// the route's environment uuid, else "default").

import { useParams } from "react-router";
import { Skeleton } from "../../../kit/ui/skeleton";

const COLUMNS = 3;

export function skeletonCardCounts(seed: string): number[] {
  const sum = [...seed].reduce((total, character) => total + character.charCodeAt(0), 0);
  return Array.from({ length: COLUMNS }, (_, column) => 3 + ((sum + 7 * column) % 2));
}

export function KanbanSkeleton({ environmentId }: { environmentId?: number | string | null }) {
  const { environment_id: routeUuid } = useParams();
  const seed = environmentId !== undefined && environmentId !== null && String(environmentId) !== "" ? String(environmentId) : (routeUuid ?? "default");
  return (
    <div data-slot="kanban-skeleton" aria-busy="true" className="flex flex-1 gap-4 overflow-hidden p-4">
      {skeletonCardCounts(seed).map((cards, column) => (
        <div key={column} data-testid="skeleton-column" className="flex w-72 shrink-0 flex-col gap-3">
          <Skeleton className="h-6 w-32" />
          {Array.from({ length: cards }, (_, card) => (
            <Skeleton key={card} className="h-24 rounded-xl" />
          ))}
        </div>
      ))}
    </div>
  );
}
