// "plan": the plan step, shown as the not-found page until it is built.

import { NotFoundPage } from "../../../core/NotFoundPage";

export function PlanStep() {
  return <NotFoundPage />;
}
