// The fields the kanban's "Visualizar" tab offers: six native fields unless an older hide
// mark hides them, then the custom fields shown on cards.

import type { CustomField } from "../../../cards/cardRecords";
import type { ViewColumn } from "../../board/filterBar/useBoardFilterBar";
import { hiddenByLegacyMark } from "../../board/viewSettings/legacyHideMarks";

const NATIVE_FIELDS = [
  { id: "description", labelKey: "description_text", label: "Descrição", legacyKey: "description" },
  { id: "labels", labelKey: "labels_text", label: "Etiquetas", legacyKey: "tags" },
  { id: "date_created", labelKey: "created_at", label: "Criado", legacyKey: "dateCreate" },
  { id: "due_date", labelKey: "due_date", label: "Prazo de entrega", legacyKey: "date" },
  { id: "priority", labelKey: "priority_text", label: "Prioridade", legacyKey: "priority" },
  { id: "responsible", labelKey: "responsible_text", label: "Responsáveis", legacyKey: "responsibles" },
] as const;

const CARD_VIEW_OPTIONS = new Set(["", "BOTH", "ONLY_CARD"]);

export function kanbanColumns(environmentId: number | string, fields: readonly CustomField[], t: (key: string, fallback: string) => string): ViewColumn[] {
  const native = NATIVE_FIELDS.filter((field) => !hiddenByLegacyMark(environmentId, field.legacyKey)).map((field) => ({ id: field.id, label: t(field.labelKey, field.label) }));
  const custom = fields
    .filter((field) => Number(field.hide ?? 0) === 0 && CARD_VIEW_OPTIONS.has(field.view_option ?? ""))
    .map((field) => ({ id: `input_${field.id}`, label: field.name }));
  return [...native, ...custom];
}
