// Card priorities. A priority read from anywhere is compared without accents and case, so
// "ALTA" and "media" name "Alta" and "Média"; any other text is kept as it is and has no
// colour.

export interface PriorityEntry {
  value: string;
  /** Translation key of the label. */
  key: string;
  colour: string;
}

/** In the picker's order. */
export const PRIORITIES: readonly PriorityEntry[] = [
  { value: "Urgente", key: "Urgent", colour: "#6366f1" },
  { value: "Alta", key: "High", colour: "#ef4444" },
  { value: "Média", key: "Medium", colour: "#eab308" },
  { value: "Baixa", key: "Low", colour: "#22c55e" },
];

/** The subtask table's dot borders; no priority is a dashed circle of NO_PRIORITY_BORDER. */
export const SUBTASK_PRIORITY_BORDERS: Readonly<Record<string, string>> = {
  Alta: "#f44336",
  Média: "#ffeb3b",
  Baixa: "#4caf50",
  Urgente: "#3f51b5",
};
export const NO_PRIORITY_BORDER = "#9ca3af";

const plain = (text: string) =>
  text
    .normalize("NFD")
    .replace(/\p{M}/gu, "")
    .trim()
    .toLowerCase();

const BY_PLAIN = new Map(PRIORITIES.map((entry) => [plain(entry.value), entry]));

export function priorityEntry(priority: string | null | undefined): PriorityEntry | undefined {
  return priority ? BY_PLAIN.get(plain(priority)) : undefined;
}

/** One of the four values, the text as it came when it names none, null for no priority. */
export function normalizePriority(priority: string | null | undefined): string | null {
  if (priority === null || priority === undefined || priority === "") return null;
  return priorityEntry(priority)?.value ?? priority;
}
