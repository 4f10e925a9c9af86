// Where the celebration that ends the wizard shows: over every page while it is due. Its
// module (confetti, the completion's calls) loads only then.

import { lazy, Suspense } from "react";
import { useCelebrationDue } from "./celebration";

const Celebration = lazy(async () => ({ default: (await import("./Celebration")).Celebration }));

export function CompletionDialog() {
  if (!useCelebrationDue()) return null;
  return (
    <Suspense fallback={null}>
      <Celebration />
    </Suspense>
  );
}
