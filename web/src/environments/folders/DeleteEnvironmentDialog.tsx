// Deleting an environment through the queue (environments page, sidebar, settings): the
// confirmation with the shared-cards box; a refusal as the enterprise's last environment
// opens the form of its replacement.

import { useQuery } from "@tanstack/react-query";
import { useState } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { failureStatus } from "../../core/http/httpFailure";
import { toast } from "../../kit/toast";
import { CreateFolderOrEnvironmentDialog } from "./CreateFolderOrEnvironmentDialog";
import { DeleteConfirmDialog } from "./DeleteConfirmDialog";
import { useDeleteEnvironmentMutation } from "./environmentMutations";
import { EnvironmentSharedCardsBox, type SharedCardsChoice } from "./EnvironmentSharedCardsBox";
import { sharedCardsPreviewQuery } from "./folderQueries";

interface DeleteEnvironmentDialogProps {
  environment: { id: number; name: string } | null;
  enterpriseId: number;
  onClose: () => void;
  onDeleted?: () => void;
}

export function DeleteEnvironmentDialog({ environment, enterpriseId, onClose, onDeleted }: DeleteEnvironmentDialogProps) {
  const { t } = useTranslation();
  const open = environment !== null;
  const preview = useQuery(sharedCardsPreviewQuery(environment?.id, open));
  const remove = useDeleteEnvironmentMutation(enterpriseId);
  const [choice, setChoice] = useState<SharedCardsChoice>({ migrateSharedCards: true, copyCustomFields: true });
  const [replacing, setReplacing] = useState<number | null>(null);

  const confirm = async () => {
    if (!environment) return;
    const options = { migrate_shared_cards: choice.migrateSharedCards, copy_custom_fields: choice.copyCustomFields, copy_field_files: choice.copyCustomFields };
    try {
      await remove.mutateAsync({ environmentId: environment.id, options });
      toast.success(t("environment_deleted_successfully", "Ambiente deletado com sucesso!"));
      onClose();
      onDeleted?.();
    } catch (error) {
      onClose();
      if (failureStatus(error) === 403) setReplacing(environment.id);
      else toast.error(t("something_went_wrong", "Algo deu errado. Tente novamente mais tarde."));
    }
  };

  return (
    <>
      <DeleteConfirmDialog
        open={open}
        onOpenChange={(next) => !next && onClose()}
        title={t("do_you_really_want_to_delete_the_environment", "Deseja realmente deletar o ambiente?")}
        itemName={environment?.name}
        onConfirm={confirm}
      >
        {preview.data && preview.data.total > 0 && <EnvironmentSharedCardsBox preview={preview.data} choice={choice} onChange={setChoice} />}
      </DeleteConfirmDialog>
      {replacing !== null && (
        <CreateFolderOrEnvironmentDialog open replacingEnvironmentId={replacing} onOpenChange={(next) => !next && setReplacing(null)} />
      )}
    </>
  );
}
