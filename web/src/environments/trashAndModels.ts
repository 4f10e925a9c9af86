// The trash's restore and delete forever, and the creation of task templates, for the
// other areas that offer them.

export { deleteTrashItemsForever, restoreTrashItems, type TrashItemType } from "./trash/trashApi";
export { createCardModel, type NewCardModel } from "./cardModels/cardModelApi";
