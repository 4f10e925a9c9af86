// The queued due dates of a card, optionally carried to its subtasks; subtasks falling
// due after the new date come back as a question.

import { updateSubtaskDates } from "../cardApi";
import { asCascadeQuestion, type Send } from "../data/cardSend";

export const DUE_DATE_SENDS: Record<string, Send> = {
  "due-date": async (p, cardId) => {
    const id = await cardId();
    return asCascadeQuestion(() =>
      updateSubtaskDates(id, {
        due_start: p.dueDate as string | null | undefined,
        due_end: p.dueEnd as string | null | undefined,
        cascade_subtasks: p.cascadeSubtasks === true,
      }),
    );
  },
};
