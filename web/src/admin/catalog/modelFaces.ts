// How a template shows on its card: its initials, its categories and their chip colours.

import type { CSSProperties } from "react";
import type { EnvironmentModel, EnvironmentModelCategory } from "../../environments/environmentTemplates";

const HEX_COLOR = /^#[0-9a-f]{6}$/i;

/** The first two letters of the name in upper case, "--" without a name. */
export function modelInitials(name: string | null | undefined): string {
  const trimmed = name?.trim() ?? "";
  return trimmed ? trimmed.slice(0, 2).toUpperCase() : "--";
}

export function modelCategories(model: EnvironmentModel): EnvironmentModelCategory[] {
  const categories = model.categories ?? model.category;
  return Array.isArray(categories) ? categories.filter((category) => typeof category?.name === "string") : [];
}

/** A chip in the category's colour; null (a neutral chip) when that is not "#RRGGBB". */
export function chipStyle(color: string | null | undefined): CSSProperties | null {
  if (!color || !HEX_COLOR.test(color)) return null;
  return { backgroundColor: `${color}15`, borderColor: `${color}35`, color };
}
