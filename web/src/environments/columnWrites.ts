// The columns' queue entity, as the card writes name it when a card waits for its column.

export { COLUMNS_ENTITY } from "./columns/columnOps";
