// The create-task dialog and its opener, for other areas.

export { onCreateTaskRequest, requestCreateTask } from "./create/createTaskRequest";
export { CreateTaskDialog, type CreateTaskDialogProps, type CreatedTaskNotice } from "./create/CreateTaskDialog";
export { CreateTaskRequestMount } from "./create/CreateTaskRequestMount";
export { useCreateCardMutation, type CreateCardRequest } from "./create/useCreateCardMutation";
