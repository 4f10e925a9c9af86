// What other areas use of a card's status, responsibles, due date, move and delete.

export { FinishTaskButton, isCardBeingCreated, type FinishTaskButtonProps, type StatusMutationRequest } from "./status/FinishTaskButton";
export { ResponsibleButton, type ResponsibleButtonProps } from "./responsibles/ResponsibleButton";
export { DateModalButton, type DateModalButtonProps } from "./dueDates/DateModalButton";
export { useDeleteCardMutation, type DeleteCardVariables } from "./delete/useDeleteCardMutation";
export { MoveCard, type MoveCardProps } from "./move/MoveCard";
export { PlacePicker, cardWhereabouts, type PlaceChoice, type PlacePickerProps } from "./move/PlacePicker";
export { useEnterpriseCards, joinedCards } from "./move/useEnterpriseCards";
export { useMoveCardEnvironmentMutation, useMoveSubtaskEnvironmentMutation, type MoveCardVariables, type MoveSubtaskVariables } from "./move/useMoveCardEnvironmentMutation";
export { usePipelineColumns } from "./move/usePipelineColumns";
export { BulkMoveDialog, type BulkMoveDialogProps } from "./move/BulkMoveDialog";
