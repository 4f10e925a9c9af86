// Deleting the card shown in the task details: asked first with the trash's wording for
// one item; the boards lose the card and the task details close at once, and a failed
// delete puts the card back on the board.

import { useQueryClient } from "@tanstack/react-query";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { useEnvironmentContext } from "../../core/currentEnvironment/environmentContext";
import { queryKeys } from "../../core/query/queryKeys";
import { DeleteConfirmDialog } from "../../environments/environmentFolders";
import { getTrashDeleteConfirmCopy } from "../../environments/environmentTrash";
import { toast } from "../../kit/toast";
import { invalidateCardFamilies } from "../cardCache";
import { cardPlaces } from "../cardPlaces";
import type { Card } from "../cardRecords";
import { dispatchCardEvent } from "../cardWindowEvents";
import { useTaskDetails } from "../TaskDetailsProvider";
import { useDeleteCardMutation } from "./useDeleteCardMutation";

const SCOPES = ["cardCreators"];

export function TaskDeleteDialog({ open, onOpenChange, card }: { open: boolean; onOpenChange: (open: boolean) => void; card: Card }) {
  const { t } = useTranslation();
  const client = useQueryClient();
  const details = useTaskDetails();
  const { environment } = useEnvironmentContext();
  const deletion = useDeleteCardMutation();
  const copy = getTrashDeleteConfirmCopy((key, values) => t(key, values), "item", 1, card.title ?? "", false);

  const confirm = async () => {
    const pipelineId = card.pipeline_id ?? cardPlaces(card)[0]?.pipeline_id;
    dispatchCardEvent("card-deleted", { card_id: card.id, pipeline_id: pipelineId });
    onOpenChange(false);
    void details.closeTask();
    const environmentId = environment?.id;
    const keys = environmentId === undefined ? [] : [queryKeys.environmentBoard(environmentId), queryKeys.pipelineCardsByColumn(environmentId), queryKeys.pipelinesCards(environmentId)];
    try {
      await deletion.mutateAsync({ cardId: String(card.id), destroy: true, invalidateScopes: SCOPES, invalidateQueryKeys: keys });
      toast.success(t("task_deleted_successfully", "Tarefa deletada com sucesso"));
    } catch {
      toast.error(t("error_deleting_task", "Erro ao excluir tarefa"));
      dispatchCardEvent("card-deleted-failed", { card, pipeline_id: pipelineId });
    } finally {
      void invalidateCardFamilies(client, SCOPES);
      for (const queryKey of keys) void client.invalidateQueries({ queryKey });
    }
  };

  return <DeleteConfirmDialog open={open} onOpenChange={onOpenChange} title={copy.title} description={copy.description} onConfirm={confirm} />;
}
