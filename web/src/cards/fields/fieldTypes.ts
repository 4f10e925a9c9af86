// Custom-field types and values. Type names from the server are normalised to the ones
// the field dialog offers; a value is empty when it is null, "", "null" or "undefined".

export const FIELD_TYPES = [
  { type: "text", label: "Texto" },
  { type: "number", label: "Número" },
  { type: "date", label: "Data" },
  { type: "datetime-local", label: "Data e Hora" },
  { type: "select", label: "Select" },
  { type: "file", label: "Arquivo" },
  { type: "relation", label: "Relação" },
  { type: "link", label: "Link" },
  { type: "currency", label: "Moeda" },
  { type: "people", label: "Pessoas" },
  { type: "rating", label: "Avaliação" },
  { type: "poll", label: "Enquete" },
  { type: "progress", label: "Progresso" },
  { type: "label", label: "Rótulo" },
  { type: "color", label: "Cor" },
] as const;

export type FieldType = (typeof FIELD_TYPES)[number]["type"];

const TYPE_ALIASES: Readonly<Record<string, string>> = {
  datetime: "datetime-local",
  site: "link",
  website: "link",
  relatition: "relation",
};

/** Older names that still occur and get an icon; "email", "phone" and "texto" show as text. */
export const LEGACY_FIELD_TYPES: readonly string[] = ["date_time", "url", "texto", "email", "phone", "checkbox"];

/** The dialog's name of a type read from the server: aliases mapped, others lower-cased and trimmed. */
export function normalizeFieldType(type: unknown): string {
  const text = typeof type === "string" ? type.trim().toLowerCase() : "";
  return TYPE_ALIASES[text] ?? text;
}

export function fieldTypeLabel(type: unknown): string | undefined {
  const normalized = normalizeFieldType(type);
  return FIELD_TYPES.find((entry) => entry.type === normalized)?.label;
}

/** Whether a stored value holds something. */
export function hasValue(value: unknown): boolean {
  if (value === null || value === undefined) return false;
  if (typeof value !== "string") return true;
  const text = value.trim().toLowerCase();
  return text !== "" && text !== "null" && text !== "undefined";
}

export const isEmptyValue = (value: unknown): boolean => !hasValue(value);

export const RATING_ICON_DEFAULT = "⭐";
export const RATING_SCALES: readonly number[] = [5, 10, 15, 20];
export const RATING_SCALE_DEFAULT = 5;
