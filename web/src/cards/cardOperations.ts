// What other areas use of a card's status, move and delete.

export { FinishTaskButton, isCardBeingCreated, type FinishTaskButtonProps, type StatusMutationRequest } from "./status/FinishTaskButton";
export { useDeleteCardMutation, type DeleteCardVariables } from "./delete/useDeleteCardMutation";
