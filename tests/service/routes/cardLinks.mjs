// Card places: moves to another environment or under another card, links to other
// environments' columns (made and taken away), a link's column and the card's place in a
// board column (lib/cardMoves.mjs). Register before the card routes, whose PUT /card/{id}
// matches any single segment.

import { addCardPivot, becomeSubtask, deleteCardPivot, moveInBoard, moveToEnvironment, updatePivotColumn } from "../lib/cardMoves.mjs";
import { signedInUser } from "../lib/environmentRecords.mjs";
import { bodyView, columnItemsUnder } from "./board.mjs";
import { bodyOf, userRoute } from "../lib/userRoute.mjs";

export function cardLinkRoutes(router) {
  router.put("/card/move-environment", userRoute((context, user) => moveToEnvironment(context.state, user, bodyOf(context), { leavesParent: false })));
  router.put("/subtask/move-environment", userRoute((context, user) => moveToEnvironment(context.state, user, bodyOf(context), { leavesParent: true })));
  router.put("/task/move-subtask/:id", userRoute((context, user) => becomeSubtask(context.state, user, context.params.id, bodyOf(context))));
  router.post("/card/addcardpivot", (context) => {
    const { created, answer } = addCardPivot(context.state, signedInUser(context), bodyOf(context));
    return { status: created ? 201 : 200, body: answer };
  });
  router.put("/cardpivot/update-pipeline-id/:id", userRoute((context, user) => updatePivotColumn(context.state, user, context.params.id, bodyOf(context))));
  router.put("/card/order", userRoute((context, user) => moveInBoard(context.state, user, bodyOf(context), { viewOf: bodyView, itemsUnder: columnItemsUnder })));
  router.delete("/card/deletepivot/:id", userRoute((context, user) => deleteCardPivot(context.state, user, context.params.id)));
}
