// Placeholders of the console's cards and lists while their data loads.

import { Skeleton } from "../../kit/ui/skeleton";

export function ChartSkeleton({ height = 240 }: { height?: number }) {
  return (
    <div aria-busy="true" data-slot="chart-skeleton" className="flex flex-col gap-3">
      <Skeleton className="h-7 w-24" />
      <Skeleton className="w-full" style={{ height }} />
    </div>
  );
}

export function RowsSkeleton({ rows = 4 }: { rows?: number }) {
  return (
    <div aria-busy="true" data-slot="rows-skeleton" className="flex flex-col gap-2">
      {Array.from({ length: rows }, (_, index) => (
        <Skeleton key={index} className="h-9 w-full" />
      ))}
    </div>
  );
}
