// The card writes the other areas call: a change of a card's fields by id through the
// action queue, and the hold of an action on a card still being created.

export { updateCardByIdViaQueue } from "./data/cardActions";
export { holdCardAction } from "./data/pendingOptimisticCardActions";
