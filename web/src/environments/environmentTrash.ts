// The trash's restore and delete forever and the copy that confirms a move to it, for the
// other areas that offer them.

export { deleteTrashItemsForever, restoreTrashItems, type TrashItemType } from "./trash/trashApi";
export { getTrashDeleteConfirmCopy, type TrashKind } from "./trash/getTrashDeleteConfirmCopy";
