import type { ReactNode } from "react";
import { cn } from "../cn";
import { useHeaderSearch } from "./headerSearch";

export interface PageHeaderProps {
  title?: ReactNode;
  breadcrumbs?: ReactNode;
  /** Leaves out the message and conversation search. */
  hideSearch?: boolean;
  right?: ReactNode;
  className?: string;
}

/** Title, trail, the header search and the page's own controls; nothing at all when there is nothing to show. */
export function PageHeader({ title, breadcrumbs, hideSearch = false, right, className }: PageHeaderProps) {
  const providedSearch = useHeaderSearch();
  const search = hideSearch ? null : providedSearch;
  if (!title && !search && !right) return null;
  return (
    <header data-slot="page-header" className={cn("flex min-h-14 items-center gap-4 px-4 py-2 md:px-6", className)}>
      <div className="flex min-w-0 flex-1 flex-col gap-0.5">
        {breadcrumbs}
        {title && <h1 className="truncate font-display text-xl font-semibold tracking-tight">{title}</h1>}
      </div>
      {search && <div className="hidden w-full max-w-sm md:block">{search}</div>}
      {right && <div className="flex shrink-0 items-center gap-2">{right}</div>}
    </header>
  );
}
