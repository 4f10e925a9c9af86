import type { ReactNode } from "react";
import { cn } from "../cn";
import { PageHeader, type PageHeaderProps } from "./PageHeader";
import { PageTitle } from "./PageTitle";

export interface PageShellProps extends Omit<PageHeaderProps, "className" | "right"> {
  documentTitle?: string;
  headerRight?: ReactNode;
  className?: string;
  children?: ReactNode;
}

export function PageShell({ documentTitle, title, breadcrumbs, hideSearch, headerRight, className, children }: PageShellProps) {
  return (
    <div data-slot="page-shell" className={cn("flex min-h-0 flex-1 flex-col", className)}>
      {documentTitle && <PageTitle title={documentTitle} />}
      <PageHeader title={title} breadcrumbs={breadcrumbs} hideSearch={hideSearch} right={headerRight} />
      {children}
    </div>
  );
}
