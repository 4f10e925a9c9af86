// The tabs of the task details, in their order: the address's slug, the label, the card's
// count and the loader of the content, which lives in its feature's folder. A new tab is
// its folder and one line here.

import type { ComponentType } from "react";
import type { Card, CustomField } from "../cardRecords";

/** What a tab's content is given. */
export interface TaskTabInputs {
  /** The shown card: its id, uuid, due date and counts. */
  card: Card;
  /** The id of the card's environment. */
  environmentId: number | undefined;
  /** The custom fields of the card's environment. */
  customFields: readonly CustomField[];
  isPrivate: boolean;
  /** The user may edit the card's content and the card is not opened read-only. */
  canEdit: boolean;
  /** The task details are open on this tab. */
  enabled: boolean;
  /** Opens a card (a subtask) in the task details. */
  openTask: (uuid: string) => void;
}

export type TaskTabContent = ComponentType<TaskTabInputs>;

export interface TaskTab {
  slug: string;
  label: [string, string];
  count?: (card: Card) => number;
  load: () => Promise<{ default: TaskTabContent }>;
}

const countOf = (field: string) => (card: Card) => {
  const value = card[field];
  return typeof value === "number" ? value : 0;
};

export const TASK_TABS: readonly TaskTab[] = [
  { slug: "inputs", label: ["overview_text", "Visão geral"], load: () => import("../overview/TaskOverview") },
  { slug: "subtasks", label: ["sub_tasks", "Subtarefas"], count: countOf("subtasks_count"), load: () => import("../subtasks/SubtaskList") },
  { slug: "checklists", label: ["checklists_text", "Checklists"], count: countOf("checklist_subtasks_count"), load: () => import("../checklists/TaskChecklist") },
  { slug: "notes", label: ["notes_user", "Notas"], count: countOf("notes_count"), load: () => import("../notes/CardNotesTab") },
  { slug: "attachments", label: ["attachments_text", "Anexos"], count: countOf("attachments_count"), load: () => import("../attachments/AttachmentsTab") },
  { slug: "whatsapp", label: ["whatsapp_text", "WhatsApp"], load: () => import("../../whatsapp/TaskWhatsAppConversation") },
];

/** A card whose content cannot load yet: still being created. */
export const isPendingCard = (uuid: string | undefined, id: unknown) =>
  !!uuid?.startsWith("temp-") || (typeof id === "number" && !Number.isInteger(id));
