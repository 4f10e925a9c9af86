// The custom-field summaries a cached card carries in `inputs`, kept current when one
// value changes: the changed field replaces its entry (an emptied one leaves the list,
// duplicates go), or a new one is put in sort order.

import { displayColour, displayValue, type FieldDisplaySource } from "./fieldSummary";
import { hasValue, normalizeFieldType } from "./fieldTypes";
import { type Fields } from "../data/cache/cardItems";
import { isRecord } from "../../kit/isRecord";

export type InputSummary = Fields;

/** The field as a card shows it: trimmed name, normalised type, its display value and colour. */
export function normalizeInput(input: InputSummary): InputSummary {
  const source = input as FieldDisplaySource;
  const value = displayValue(source);
  const color = displayColour(source, value);
  const normalized: InputSummary = {
    ...input,
    name: typeof input.name === "string" ? input.name.trim() : "",
    type: normalizeFieldType(input.type),
    value,
  };
  if (color !== undefined) normalized.color = color;
  return normalized;
}

const numeric = (value: unknown): number | null => {
  const number = typeof value === "string" && value.trim() !== "" ? Number(value) : value;
  return typeof number === "number" && Number.isFinite(number) ? number : null;
};

const sortOf = (field: InputSummary) => numeric(field.sort) ?? numeric(field.input_sort);

function idKey(field: InputSummary): string | null {
  const id = [field.input_card_id, field.input_id, field.id].map(numeric).find((value) => value !== null);
  return id === undefined ? null : `id:${id}`;
}

function nameKey(field: InputSummary): string {
  const name = typeof field.name === "string" ? field.name.trim().toLowerCase() : "";
  const sort = sortOf(field);
  return `${name}::${normalizeFieldType(field.type)}${sort === null ? "" : `::${sort}`}`;
}

export function mergeInputValue(inputs: unknown, incoming: InputSummary): InputSummary[] {
  const list = (Array.isArray(inputs) ? inputs : []).filter(isRecord);
  const field = normalizeInput(incoming);
  const filled = hasValue(field.value);
  const id = idKey(field);
  const name = nameKey(field);
  const namesakes = list.filter((existing) => nameKey(existing) === name).length;
  const byNameAllowed = id !== null || namesakes <= 1;
  const matches = (existing: InputSummary) => {
    const existingId = idKey(existing);
    if (id !== null && existingId !== null) return id === existingId;
    return byNameAllowed && nameKey(existing) === name;
  };

  let matched = false;
  const merged: InputSummary[] = [];
  for (const existing of list) {
    if (!matches(existing)) merged.push(existing);
    else if (!matched) {
      matched = true;
      if (filled) merged.push({ ...existing, ...field });
    }
  }
  if (matched || !filled) return merged;
  const sort = sortOf(field);
  const before = sort === null ? -1 : merged.findIndex((existing) => (sortOf(existing) ?? -Infinity) > sort);
  if (before < 0) return [...merged, field];
  return [...merged.slice(0, before), field, ...merged.slice(before)];
}
