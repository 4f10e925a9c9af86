// The queued status of a card: finished at, started at (the progress), or null for each.

import { finishCard } from "../cardApi";
import type { Send } from "../data/cardSend";

export const STATUS_SENDS: Record<string, Send> = {
  status: async (p, cardId) =>
    finishCard(await cardId(), {
      finished_at: (p.dateConclusion as string | null | undefined) ?? null,
      started_at: p.progress === undefined || p.progress === null ? null : String(p.progress),
    }),
};
