// The trash's restore and delete forever, for the other areas that offer them.

export { deleteTrashItemsForever, restoreTrashItems, type TrashItemType } from "./trash/trashApi";
