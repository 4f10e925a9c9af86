// The create-task dialog's opener and mount, and the card-create mutation, for other areas.

export { onCreateTaskRequest, requestCreateTask } from "./create/createTaskRequest";
export { CreateTaskRequestMount } from "./create/CreateTaskRequestMount";
export { useCreateCardMutation, type CreateCardRequest } from "./create/useCreateCardMutation";
