// The create-task dialog's opener, for other areas.

export { onCreateTaskRequest, requestCreateTask } from "./create/createTaskRequest";
