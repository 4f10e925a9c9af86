// The display value and colour of a custom field as cards show it: the summary a board
// item carries in `inputs`, and the value the card cache shows when one changes. A stored
// `value` wins; otherwise it is read from the field's type.

import { formatAmount } from "../../kit/money/money";
import { letterColour } from "../../kit/colour/palette";
import { currentLanguage } from "../../core/i18n/userLanguage";
import type { CustomField, CustomFieldValue } from "../cardRecords";
import { hasValue, normalizeFieldType } from "./fieldTypes";

/** What the display rules read; the board's `inputs` entries have this shape. */
export interface FieldDisplaySource {
  name?: string;
  type?: string;
  value?: unknown;
  content?: string | null;
  color?: string | null;
  relation_card?: { title?: string } | null;
  relation_card_title?: string;
  option_select?: { content?: string; color?: string | null } | null;
  option_select_content?: string;
  people?: readonly { name?: string }[];
  options?: readonly { content?: string; votes?: number }[];
  total_votes?: number;
  labels?: readonly { content?: string; color?: string | null }[];
  currency_code?: string | null;
  [field: string]: unknown;
}

export interface BoardInputSummary {
  name: string;
  type: string;
  value: string;
  input_card_id: number;
  sort?: number;
  color?: string;
  files?: unknown[];
}

const text = (value: unknown): string => (typeof value === "string" ? value.trim() : "");
const joined = (items: readonly { content?: string; name?: string }[] | undefined, key: "content" | "name") =>
  (items ?? []).map((item) => text(item[key])).filter(Boolean).join(", ");
const firstText = (...values: unknown[]) => values.map(text).find(Boolean) ?? "";

function pollValue(source: FieldDisplaySource): string {
  const voted = (source.options ?? []).filter((option) => (option.votes ?? 0) > 0);
  if (voted.length) return voted.map((option) => `${text(option.content)} (${option.votes})`).join(", ");
  const total = source.total_votes ?? 0;
  return total > 0 ? String(total) : "";
}

function currencyValue(source: FieldDisplaySource, language: string): string {
  if (!hasValue(source.content)) return "";
  const code = text(source.currency_code).toUpperCase() || "USD";
  return formatAmount(text(source.content), code, language);
}

export function displayValue(source: FieldDisplaySource, language = currentLanguage() || "pt-BR"): string {
  if (hasValue(source.value)) return String(source.value).trim();
  switch (normalizeFieldType(source.type)) {
    case "relation":
      return firstText(source.relation_card?.title, source.relation_card_title, source.content);
    case "select":
      return firstText(source.option_select?.content, source.option_select_content, source.content);
    case "people":
      return joined(source.people, "name");
    case "poll":
      return pollValue(source);
    case "label":
      return joined(source.labels, "content");
    case "currency":
      return currencyValue(source, language);
    default:
      return hasValue(source.content) ? text(source.content) : "";
  }
}

export function displayColour(source: FieldDisplaySource, value = displayValue(source)): string | undefined {
  switch (normalizeFieldType(source.type)) {
    case "label":
      return source.labels?.[0]?.color || undefined;
    case "select":
      return source.color || source.option_select?.color || undefined;
    case "relation":
      return source.color || (value ? letterColour(value.charAt(0)) : undefined);
    default:
      return undefined;
  }
}

/** The display source of one field from a card's value rows (several for people, poll and label). */
export function fieldDisplaySource(field: CustomField, rows: readonly CustomFieldValue[]): FieldDisplaySource {
  const [first] = rows;
  const optionOf = (row: CustomFieldValue) =>
    row.option_select ?? field.option_selects?.find((option) => option.id === row.option_select_id) ?? null;
  const votes = new Map<number, number>();
  for (const row of rows) if (row.option_select_id) votes.set(row.option_select_id, (votes.get(row.option_select_id) ?? 0) + 1);
  return {
    name: field.name,
    type: field.type,
    content: first?.content ?? null,
    relation_card: first?.relation_card ?? null,
    option_select: first ? optionOf(first) : null,
    people: rows.map((row) => ({ name: row.people_user?.name })),
    options: (field.option_selects ?? []).map((option) => ({ content: option.content, votes: votes.get(option.id) ?? 0 })),
    total_votes: [...votes.values()].reduce((sum, count) => sum + count, 0),
    labels: rows.map(optionOf).map((option) => ({ content: option?.content, color: option?.color })),
    currency_code: first?.currency_code ?? null,
  };
}

/** The board summary of a card's custom values, in the fields' order; fields without a value are left out. */
export function boardInputs(
  fields: readonly CustomField[],
  values: readonly CustomFieldValue[],
  language = currentLanguage() || "pt-BR",
): BoardInputSummary[] {
  return [...fields]
    .sort((a, b) => (a.sort ?? 0) - (b.sort ?? 0))
    .flatMap((field) => {
      const rows = values.filter((row) => row.input_card_id === field.id);
      const source = fieldDisplaySource(field, rows);
      const value = displayValue(source, language);
      if (!value) return [];
      const color = displayColour(source, value);
      const files = rows.flatMap((row) => row.files ?? []);
      return [
        {
          name: field.name.trim(),
          type: normalizeFieldType(field.type),
          value,
          input_card_id: field.id,
          sort: field.sort,
          ...(color ? { color } : {}),
          ...(files.length ? { files } : {}),
        },
      ];
    });
}
