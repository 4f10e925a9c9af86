// The frame of every dashboard card: title, subtitle, the refreshing marker, and in its body
// the skeleton, the failure with its retry, or the card's content.

import type { ReactNode } from "react";
import { cn } from "../../kit/cn";
import { Card, CardContent, CardDescription, CardHeader, CardTitle } from "../../kit/ui/card";
import { LoadFailure } from "../shared/LoadFailure";
import type { QueryGroupState } from "../shared/queryGroup";
import { RefreshingMarker } from "../shared/RefreshingMarker";
import { ChartSkeleton } from "../shared/skeletons";

export interface MetricCardProps {
  title: string;
  subtitle?: ReactNode;
  state: QueryGroupState;
  failureMessage?: string;
  skeleton?: ReactNode;
  className?: string;
  children: ReactNode;
}

export function MetricCard({ title, subtitle, state, failureMessage, skeleton = <ChartSkeleton />, className, children }: MetricCardProps) {
  const body = state.isError ? <LoadFailure message={failureMessage} onRetry={state.retry} /> : state.isLoading ? skeleton : children;
  return (
    <Card role="region" aria-label={title} className={cn("gap-4", className)}>
      <CardHeader>
        <div className="flex items-center justify-between gap-2">
          <CardTitle>{title}</CardTitle>
          <RefreshingMarker shown={state.isRefreshing && !state.isError} />
        </div>
        {subtitle && <CardDescription>{subtitle}</CardDescription>}
      </CardHeader>
      <CardContent>{body}</CardContent>
    </Card>
  );
}
