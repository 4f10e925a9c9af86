// Which card fields the task details show at a card's level, and the next value a
// switch writes: the details side toggles, the card side is kept.

import type { Environment } from "../../core/currentEnvironment/environment";

export const NATIVE_FIELD_ROWS: { key: string; label: [string, string] }[] = [
  { key: "email", label: ["email", "E-mail"] },
  { key: "phone", label: ["phone_number", "Telefone"] },
  { key: "description", label: ["information_text", "Informações"] },
  { key: "priority", label: ["priority_text", "Prioridade"] },
  { key: "date", label: ["due_date", "Prazo de entrega"] },
  { key: "dateCreate", label: ["created_at", "Criado"] },
  { key: "lastUpdated", label: ["last_updated", "Última atualização"] },
  { key: "dateConclusion", label: ["conclusion_text", "Conclusão"] },
  { key: "tags", label: ["labels_text", "Etiquetas"] },
  { key: "responsibles", label: ["responsibles", "Responsáveis"] },
];

const NATIVE_NAMES: Readonly<Record<string, string>> = {
  date: "due_start",
  dateCreate: "created_at",
  lastUpdated: "status_changed_at",
  dateConclusion: "finished_at",
  tags: "labels",
  responsibles: "responsables",
};

const NEXT: Readonly<Record<string, string>> = { BOTH: "CARD", CARD: "BOTH", NONE: "DETAIL", DETAIL: "NONE" };

type LevelLookup = (field: string, level?: string | null) => string | undefined;

/** The key's visibility: the level's value, else the environment's field lists, else "BOTH". */
export function fieldVisibility(environment: Environment | null, levelValue: LevelLookup, key: string, level: string): string {
  const atLevel = levelValue(key, level);
  if (atLevel) return atLevel;
  const name = key.startsWith("custom_") ? key : (NATIVE_NAMES[key] ?? key);
  const listed = environment?.fields?.custom_fields?.find((entry) => entry.key === name)?.view_option;
  const shown = environment?.fields_visibility?.find((entry) => entry.field === name)?.view_option;
  return listed ?? shown ?? "BOTH";
}

export const isShownInDetails = (visibility: string) => visibility === "BOTH" || visibility === "DETAIL";

export const nextVisibility = (visibility: string) => NEXT[visibility] ?? "CARD";
