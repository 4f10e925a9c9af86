// A row's plan: its badge, or "Grátis" in a neutral badge without one.

import { PlanBadge } from "../../settings/PlanBadge";

export function PlanCell({ name, slug }: { name: string | null | undefined; slug: string | null | undefined }) {
  return name ? <PlanBadge name={name} slug={slug} /> : <PlanBadge name="Grátis" slug={null} />;
}
