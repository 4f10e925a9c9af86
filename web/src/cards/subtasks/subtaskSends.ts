// The queued update of a subtask row: its fields as the subtask list edits them.

import { updateSubtaskCard } from "../cardApi";
import type { Id } from "../cardRequestRules";
import type { Send } from "../data/cardSend";

export const SUBTASK_SENDS: Record<string, Send> = {
  "subtask-update": async (p, cardId) =>
    updateSubtaskCard(await cardId(), {
      title: p.title,
      sort: p.sort,
      email: p.email,
      phone: p.phone,
      description: p.description,
      user_id: p.userId,
      pipeline_id: p.pipelineId,
      finished_at: p.dateConclusion,
      priority: p.priority,
      parent_card_id: p.parentCardId as Id | null | undefined,
    }),
};
