import type { Enterprise, EnterpriseGlance } from "./enterpriseContext";
import { letterColour } from "../../kit/colour/palette";
import { initialOf } from "../../kit/identity/initialOf";

function text(value: unknown): string {
  return typeof value === "string" ? value : "";
}

/** What the switch splash shows of an enterprise: name, photo, letter and colour. */
export function enterpriseGlance(enterprise: Enterprise): EnterpriseGlance {
  const name = text(enterprise.name);
  const icon = enterprise.color_icon_enterprise ?? null;
  const letter = text(icon?.letter) || (name.trim() ? initialOf(null, name) : "");
  const photo = text(enterprise.profile_photo_path) || text(enterprise.photo) || null;
  const color = text(enterprise.color) || text(icon?.color) || letterColour(letter);
  return { name, photo, letter, color };
}
