// The environments' pages in the route table.

export { KanbanPage } from "./kanban/KanbanPage";
