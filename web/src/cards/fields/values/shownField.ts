// A custom field's value as the value components draw it: its display value and colour,
// with the source they were read from (people, labels, options). A card face builds it from
// the board summary, the properties panel from the card's value rows.

import type { CustomField, CustomFieldValue } from "../../cardRecords";
import { displayColour, displayValue, fieldDisplaySource, type FieldDisplaySource } from "../fieldSummary";
import { hasValue, normalizeFieldType } from "../fieldTypes";

export interface ShownField {
  id: string;
  name: string;
  /** The normalised type. */
  type: string;
  value: string;
  color?: string;
  source: FieldDisplaySource;
}

/** A field of the card's detail, from its value rows. */
export function shownFieldOf(field: CustomField, rows: readonly CustomFieldValue[]): ShownField {
  const source = fieldDisplaySource(field, rows);
  const value = displayValue(source);
  const color = displayColour(source, value);
  return { id: String(field.id), name: field.name.trim(), type: normalizeFieldType(field.type), value, ...(color ? { color } : {}), source };
}

const listed = (items: unknown) => Array.isArray(items) && items.length > 0;

/** Whether the field has something to draw: a value, its people or labels; a poll always. */
export function hasShownValue(field: ShownField): boolean {
  if (field.type === "poll" || hasValue(field.value)) return true;
  return (field.type === "people" && listed(field.source.people)) || (field.type === "label" && listed(field.source.labels));
}

export const NEUTRAL_BADGE = "#9ca3af";

/** A valid 3- or 6-digit hex colour (3 digits doubled, lower-cased), else grey. */
export function badgeColour(colour: unknown): string {
  const text = typeof colour === "string" ? colour.trim().toLowerCase() : "";
  if (/^#[0-9a-f]{6}$/.test(text)) return text;
  if (/^#[0-9a-f]{3}$/.test(text)) return `#${[...text.slice(1)].map((digit) => digit + digit).join("")}`;
  return NEUTRAL_BADGE;
}

/** A text value cut to its first 30 characters, "..." after a longer one. */
export const cutText = (value: string) => (value.length > 30 ? `${value.slice(0, 30)}...` : value);
