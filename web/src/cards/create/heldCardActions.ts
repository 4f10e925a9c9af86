// What was done to a card while it was being created, queued in the order it was done once
// the create is answered: for its server id, or for its uuid when the create is still
// queued (the queue then sends them after the create, and drops them when it fails); what
// is done to such a card later follows the same way. A failure is only logged.

import { deleteCardViaQueue, enqueueCardField } from "../data/cardActions";
import { forwardCardActions, takeHeldCardActions, type HeldCardAction } from "../data/pendingOptimisticCardActions";
import { serverCardId } from "../cardIdentifiers";
import { queueHeldDueDate } from "../dueDates/useUpdateDueDateMutation";
import { queueHeldResponsible, type HeldResponsible } from "../responsibles/useResponsibleChanges";

export interface CreatedCard {
  temporaryId: number;
  /** The server's id; the temporary id while the create is still queued. */
  cardId: number | string;
  uuid: string;
  enterpriseId: number | string;
}

/** Queues the action; answers once it is stored (a delete once it is settled), with its outcome. */
async function store(action: HeldCardAction, cardId: number | string, enterpriseId: number | string): Promise<{ outcome: Promise<unknown> }> {
  switch (action.kind) {
    case "responsible":
      return queueHeldResponsible(cardId, enterpriseId, action as HeldResponsible);
    case "due-date":
      return queueHeldDueDate(cardId, action);
    case "status":
      return enqueueCardField({ op: "status", cardId, dateConclusion: action.nextStatus, progress: action.nextProgress });
    case "delete":
      await deleteCardViaQueue({ cardId, destroy: action.destroy });
      return { outcome: Promise.resolve() };
  }
}

async function storeLogged(action: HeldCardAction, cardId: number | string, enterpriseId: number | string): Promise<void> {
  const failed = (error: unknown) => console.error("Held card action failed", action.kind, error);
  try {
    (await store(action, cardId, enterpriseId)).outcome.catch(failed);
  } catch (error) {
    failed(error);
  }
}

export async function sendHeldCardActions({ temporaryId, cardId, uuid, enterpriseId }: CreatedCard): Promise<void> {
  const key = String(temporaryId);
  const serverId = serverCardId(cardId);
  // Each action is stored before the next is: the queue sends a card's actions in that order.
  let turn = Promise.resolve();
  const storeInTurn = (action: HeldCardAction, target: number | string) => (turn = turn.then(() => storeLogged(action, target, enterpriseId)));
  for (const action of takeHeldCardActions(key)) void storeInTurn(action, serverId ?? uuid);
  if (serverId === null) forwardCardActions(key, (action) => void storeInTurn(action, uuid));
  await turn;
}
