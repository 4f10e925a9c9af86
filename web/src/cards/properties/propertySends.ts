// The queued property ops of a card: the field update, the priority, the editor content.

import { setCardPriority, updateCard, updateCardContent } from "../cardApi";
import type { Id } from "../cardRequestRules";
import { bodyOfCardFields } from "../data/cardUpdateFields";
import { asCascadeQuestion, list, type Send } from "../data/cardSend";

export const PROPERTY_SENDS: Record<string, Send> = {
  update: async (payload, cardId) => {
    const id = await cardId();
    return asCascadeQuestion(() => updateCard(id, bodyOfCardFields(payload)));
  },
  priority: async (p, cardId) => setCardPriority(await cardId(), (p.priority as string | null | undefined) ?? null, p.parentCardId as Id | null | undefined),
  "editor-content": async (p, cardId) => updateCardContent(await cardId(), String(p.content ?? ""), list(p.mentions)),
};
