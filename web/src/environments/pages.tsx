// The environments' pages in the route table.

export { KanbanPage } from "./views/kanban/KanbanPage";
