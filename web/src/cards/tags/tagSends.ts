// The queued tag ops of a card: add a tag, remove an assignment (one already gone is done).

import { addCardTag, removeCardTag } from "../cardPeopleApi";
import type { Id } from "../cardRequestRules";
import { ignoring, type Send } from "../data/cardSend";

export const TAG_SENDS: Record<string, Send> = {
  "label-add": async (p, cardId) => addCardTag(p.labelCardId as Id, await cardId()),
  "label-remove": (p) => ignoring([404], () => removeCardTag(p.associationId as Id)),
};
