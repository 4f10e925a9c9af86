// A plan's name, in the page's language, on its badge colour.

import { useTranslation } from "../kit/hooks/useTranslation";
import { cn } from "../kit/cn";
import { localizePlanName, planColor } from "./planNames";

export function PlanBadge({ name, slug }: { name: string; slug?: string | null }) {
  const { i18n } = useTranslation();
  const label = localizePlanName(name, i18n.resolvedLanguage ?? i18n.language ?? "");
  if (!label) return null;
  return <span className={cn("inline-flex w-fit rounded-full px-2.5 py-0.5 text-xs font-medium", planColor(slug))}>{label}</span>;
}
