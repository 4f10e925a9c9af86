// The card writes the other areas call: a poll's vote and a change of a card's fields by
// id, both through the action queue, and the hold of an action on a card still being
// created.

export { updateCardByIdViaQueue, votePollViaQueue } from "./data/cardActions";
export { holdCardAction } from "./data/pendingOptimisticCardActions";
