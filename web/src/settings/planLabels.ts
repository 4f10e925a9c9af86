// Texts of plan resources and their usage.

import type { TFunction } from "i18next";

/** The resource's name for an amount ("ambientes"), else the key itself. */
export function resourceLabel(t: TFunction, key: string, count: number): string {
  return t(`plan_resource_${key}`, { count, defaultValue: key });
}

/** "3 de 5". */
export function usageText(t: TFunction, usage: number, limit: number): string {
  return t("plan_modal_usage_summary_simple", { usage, limit, defaultValue: "{{usage}} de {{limit}}" });
}
