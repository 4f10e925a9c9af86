// The card writes the other areas call: a card update through the action queue with its
// local change, the stored card row changed and put back for that change, and the hold of
// an action on a card still being created.

export { queueCardUpdate } from "./data/cardActions";
export { changeCardLocally, restoreCardLocally } from "./data/localCardWrites";
export { holdCardAction } from "./data/pendingOptimisticCardActions";
