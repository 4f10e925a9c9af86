// The cards' pages in the route table.

export { TaskPage } from "./taskDetails/TaskDetailsPage";
