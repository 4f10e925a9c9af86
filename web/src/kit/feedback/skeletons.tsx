// Placeholders shown while pages and views load.

import { Skeleton } from "../ui/skeleton";
import { Spinner } from "../ui/spinner";

/** The route table's fallback: a centred spinner. */
export function PageSpinner() {
  return (
    <div data-slot="page-spinner" className="flex min-h-[50vh] flex-1 items-center justify-center text-muted-foreground">
      <Spinner className="size-6" />
    </div>
  );
}

function Lines({ count, className = "h-4" }: { count: number; className?: string }) {
  return (
    <>
      {Array.from({ length: count }, (_, index) => (
        <Skeleton key={index} className={className} style={{ width: `${90 - ((index * 17) % 40)}%` }} />
      ))}
    </>
  );
}

/** The enterprise pages while the enterprise loads: header, a tab row and a content area. */
export function EnterpriseSkeleton() {
  return (
    <div data-slot="enterprise-skeleton" aria-busy="true" className="flex flex-1 flex-col gap-4 p-6">
      <Skeleton className="h-8 w-56" />
      <div className="flex gap-2">
        <Skeleton className="h-8 w-24 rounded-full" />
        <Skeleton className="h-8 w-24 rounded-full" />
        <Skeleton className="h-8 w-24 rounded-full" />
      </div>
      <Skeleton className="min-h-64 flex-1 rounded-2xl" />
    </div>
  );
}

export function DashboardSkeleton() {
  return (
    <div data-slot="dashboard-skeleton" aria-busy="true" className="grid gap-4 p-6 md:grid-cols-2 xl:grid-cols-3">
      {Array.from({ length: 6 }, (_, index) => (
        <div key={index} className="flex flex-col gap-3 rounded-2xl border p-4">
          <Skeleton className="h-5 w-32" />
          <Lines count={3} />
        </div>
      ))}
    </div>
  );
}

type View = "calendar" | "gallery" | "timeline" | "list";

/** Calendar, gallery, timeline and list views while their data loads. */
export function ViewSkeleton({ view }: { view: View }) {
  return (
    <div data-slot="view-skeleton" role="status" aria-label="Carregando" className="flex flex-1 flex-col gap-3 p-4">
      {view === "calendar" && (
        <div className="grid flex-1 grid-cols-7 gap-1">
          {Array.from({ length: 35 }, (_, index) => (
            <Skeleton key={index} className="min-h-20 rounded-lg" />
          ))}
        </div>
      )}
      {view === "gallery" && (
        <div className="grid grid-cols-2 gap-3 md:grid-cols-4">
          {Array.from({ length: 8 }, (_, index) => (
            <Skeleton key={index} className="aspect-[4/3] rounded-xl" />
          ))}
        </div>
      )}
      {view === "timeline" &&
        Array.from({ length: 6 }, (_, index) => (
          <div key={index} className="flex items-center gap-3">
            <Skeleton className="h-4 w-32" />
            <Skeleton className="h-6 rounded-full" style={{ marginLeft: `${(index * 11) % 30}%`, width: `${20 + ((index * 13) % 35)}%` }} />
          </div>
        ))}
      {view === "list" &&
        Array.from({ length: 8 }, (_, index) => (
          <div key={index} className="flex items-center gap-3 border-b pb-3">
            <Skeleton className="size-4 rounded-full" />
            <Skeleton className="h-4 flex-1" />
            <Skeleton className="h-4 w-20" />
            <Skeleton className="size-6 rounded-full" />
          </div>
        ))}
    </div>
  );
}

export function NotesSkeleton() {
  return (
    <div data-slot="notes-skeleton" aria-busy="true" className="flex flex-1 gap-4 p-4">
      <div className="flex w-64 shrink-0 flex-col gap-2">
        <Lines count={8} className="h-8" />
      </div>
      <div className="flex flex-1 flex-col gap-3">
        <Skeleton className="h-8 w-1/2" />
        <Lines count={10} />
      </div>
    </div>
  );
}

export function ChatSkeleton() {
  return (
    <div data-slot="chat-skeleton" aria-busy="true" className="flex flex-1 flex-col gap-4 p-4">
      {Array.from({ length: 6 }, (_, index) => (
        <div key={index} className={index % 3 === 2 ? "flex flex-row-reverse items-end gap-2" : "flex items-end gap-2"}>
          <Skeleton className="size-8 shrink-0 rounded-full" />
          <Skeleton className="h-12 rounded-2xl" style={{ width: `${30 + ((index * 19) % 35)}%` }} />
        </div>
      ))}
    </div>
  );
}
