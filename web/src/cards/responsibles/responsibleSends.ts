// The queued responsible ops of a card: add one with an optional role, remove one.

import { addResponsible, removeResponsible } from "../cardPeopleApi";
import type { Id } from "../cardRequestRules";
import type { Send } from "../data/cardSend";

export const RESPONSIBLE_SENDS: Record<string, Send> = {
  "responsable-add": async (p, cardId) => addResponsible(await cardId(), p.userId as Id, p.enterpriseId as Id, p.role as string | undefined),
  "responsable-remove": async (p, cardId) => removeResponsible(await cardId(), p.userId as Id),
};
