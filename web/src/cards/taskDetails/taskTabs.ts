// The tabs of the task details, in their order, with the card's count of each.

import type { Card } from "../cardRecords";

export interface TaskTab {
  slug: string;
  label: [string, string];
  count?: (card: Card) => number;
}

const countOf = (field: string) => (card: Card) => {
  const value = card[field];
  return typeof value === "number" ? value : 0;
};

export const TASK_TABS: readonly TaskTab[] = [
  { slug: "inputs", label: ["overview_text", "Visão geral"] },
  { slug: "subtasks", label: ["sub_tasks", "Subtarefas"], count: countOf("subtasks_count") },
  { slug: "checklists", label: ["checklists_text", "Checklists"], count: countOf("checklist_subtasks_count") },
  { slug: "notes", label: ["notes_user", "Notas"], count: countOf("notes_count") },
  { slug: "attachments", label: ["attachments_text", "Anexos"], count: countOf("attachments_count") },
  { slug: "whatsapp", label: ["whatsapp_text", "WhatsApp"] },
];

/** A card whose content cannot load yet: still being created. */
export const isPendingCard = (uuid: string | undefined, id: unknown) =>
  !!uuid?.startsWith("temp-") || (typeof id === "number" && !Number.isInteger(id));
