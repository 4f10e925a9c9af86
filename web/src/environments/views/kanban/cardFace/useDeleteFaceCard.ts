// Deleting a card from its face: the board lets it go at once; a card still being created
// gets a held delete, sent once its creation is confirmed; any other card is deleted
// (with its subtasks) within the environment's card queries, and put back when that fails.

import { useCallback } from "react";
import { useTranslation } from "../../../../kit/hooks/useTranslation";
import { useDeleteCardMutation } from "../../../../cards/cardOperations";
import { dispatchCardEvent } from "../../../../cards/cardWindowEvents";
import { queryKeys } from "../../../../core/query/queryKeys";
import { toast } from "../../../../kit/toast";
import { holdCardAction } from "../../../../cards/cardWrites";
import type { BoardEntry } from "../../../board/boardEntries";

export function useDeleteFaceCard(environmentId: number): (entry: BoardEntry) => void {
  const { t } = useTranslation();
  const { mutate } = useDeleteCardMutation(["cardCreators"], [queryKeys.environmentBoard(environmentId), queryKeys.pipelineCardsByColumn(environmentId), queryKeys.pipelinesCards(environmentId)]);
  return useCallback(
    (entry: BoardEntry) => {
      const card = entry.card;
      const pipelineId = card.pipeline_id ?? entry.pipeline_id;
      dispatchCardEvent("card-deleted", { card_id: card.id, pipeline_id: pipelineId });
      const deleted = t("task_deleted_successfully", "Tarefa deletada com sucesso");
      if (!Number.isInteger(Number(card.id))) {
        holdCardAction(String(card.id), { kind: "delete", destroy: true });
        toast.success(deleted);
        return;
      }
      mutate(
        { cardId: String(card.id), destroy: true },
        {
          onSuccess: () => toast.success(deleted),
          onError: () => {
            toast.error(t("error_deleting_task", "Erro ao excluir tarefa"));
            dispatchCardEvent("card-deleted-failed", { card: entry as never, pipeline_id: pipelineId });
          },
        },
      );
    },
    [mutate, t],
  );
}
