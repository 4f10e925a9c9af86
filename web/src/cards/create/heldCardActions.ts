// What was done to a card while it was being created, sent in the order it was done once
// the create is answered: to its server id, or to its uuid when the create is still queued
// (the queue then sends them after the create). A failure is only logged.

import { cardFieldViaQueue, deleteCardViaQueue } from "../../offline/cardActions";
import { takeHeldCardActions, type HeldCardAction } from "../../offline/pendingOptimisticCardActions";
import { serverCardId } from "../cardIdentifiers";
import { sendHeldDueDate } from "../dueDates/useUpdateDueDateMutation";
import { sendHeldResponsible, type HeldResponsible } from "../responsibles/useResponsibleChanges";

export interface CreatedCard {
  temporaryId: number;
  /** The server's id; the temporary id while the create is still queued. */
  cardId: number | string;
  uuid: string;
  enterpriseId: number | string;
}

function send(action: HeldCardAction, cardId: number | string, enterpriseId: number | string): Promise<unknown> {
  switch (action.kind) {
    case "responsible":
      return sendHeldResponsible(cardId, enterpriseId, action as HeldResponsible);
    case "due-date":
      return sendHeldDueDate(cardId, action);
    case "status":
      return cardFieldViaQueue({ op: "status", cardId, dateConclusion: action.nextStatus, progress: action.nextProgress });
    case "delete":
      return deleteCardViaQueue({ cardId, destroy: action.destroy });
  }
}

export async function sendHeldCardActions({ temporaryId, cardId, uuid, enterpriseId }: CreatedCard): Promise<void> {
  const target = serverCardId(cardId) ?? uuid;
  for (const action of takeHeldCardActions(String(temporaryId))) {
    try {
      await send(action, target, enterpriseId);
    } catch (error) {
      console.error("Held card action failed", action.kind, error);
    }
  }
}
