// What a console list shows before its rows: skeletons while loading, the failure with its
// retry, or the empty text.

import type { ReactNode } from "react";
import { LoadFailure } from "./LoadFailure";
import { RowsSkeleton } from "./skeletons";

export interface ListStatesProps {
  isError: boolean;
  hasData: boolean;
  isEmpty: boolean;
  failure: string;
  empty: string;
  skeletonRows?: number;
  onRetry: () => void;
  children: ReactNode;
}

export function ListStates({ isError, hasData, isEmpty, failure, empty, skeletonRows = 10, onRetry, children }: ListStatesProps) {
  if (isError && !hasData) return <LoadFailure message={failure} onRetry={onRetry} />;
  if (!hasData) return <RowsSkeleton rows={skeletonRows} />;
  if (isEmpty) return <p className="py-8 text-center text-sm text-muted-foreground">{empty}</p>;
  return <>{children}</>;
}
