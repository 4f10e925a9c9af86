// The strip over a card opened from the trash: it cannot be edited; users with complete
// access may restore it or delete it forever.

import { useState } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { useEnvironmentContext } from "../../core/currentEnvironment/environmentContext";
import { forbiddenToast } from "../../kit/forbiddenToast";
import { toast } from "../../kit/toast";
import { Button } from "../../kit/ui/button";
import { DeleteConfirmDialog } from "../../environments/environmentFolders";
import { reachesRole } from "../../environments/environmentRecords";
import { deleteTrashItemsForever, restoreTrashItems } from "../../environments/environmentTrash";
import { cardEnvironmentRole } from "../cardPlaces";
import { useShownCard } from "./useShownCard";

export function DeletedCardBanner() {
  const { t } = useTranslation();
  const { details, card } = useShownCard();
  const { environment } = useEnvironmentContext();
  const [running, setRunning] = useState(false);
  const [confirming, setConfirming] = useState(false);
  if (!details.isReadOnly) return null;

  const role = cardEnvironmentRole(card, environment?.id) ?? environment?.user_permission?.role_environment;
  const mayRestore = reachesRole(role, "complete_access");

  const run = async (action: () => Promise<void>, done: string, failed: (error: unknown) => void) => {
    if (!card || running) return;
    setRunning(true);
    try {
      await action();
      toast.success(done);
      void details.closeTask();
    } catch (error) {
      failed(error);
    } finally {
      setRunning(false);
    }
  };

  const restore = () =>
    run(
      () => restoreTrashItems("card", [card?.id ?? 0]),
      t("task_restored_successfully", "Tarefa restaurada com sucesso"),
      (error) => forbiddenToast(error) || toast.error(t("error_restoring_task", "Erro ao restaurar tarefa")),
    );
  const purge = () =>
    run(
      () => deleteTrashItemsForever("card", [card?.id ?? 0]),
      t("task_deleted_permanently", "Tarefa excluída permanentemente"),
      () => toast.error(t("error_deleting_task", "Erro ao excluir tarefa")),
    );

  return (
    <div data-slot="deleted-card-banner" role="status" className="flex flex-wrap items-center gap-3 bg-destructive px-4 py-2 text-sm text-white">
      <span className="flex-1">{t("task_deleted_banner", "Esta tarefa foi excluída e não é possível editá-la.")}</span>
      {mayRestore && (
        <>
          <Button size="sm" variant="secondary" disabled={running} onClick={() => void restore()}>
            {t("undo_delete", "Desfazer exclusão")}
          </Button>
          <Button size="sm" variant="outline" disabled={running} onClick={() => setConfirming(true)}>
            {t("delete_permanently", "Excluir permanentemente")}
          </Button>
          <DeleteConfirmDialog
            open={confirming}
            onOpenChange={setConfirming}
            title={t("delete_permanently_question", "Excluir permanentemente?")}
            description={t("delete_task_permanently_description", "Esta ação não pode ser desfeita. A tarefa será excluída permanentemente.")}
            confirmLabel={t("delete_permanently", "Excluir permanentemente")}
            onConfirm={async () => {
              setConfirming(false);
              await purge();
            }}
          />
        </>
      )}
    </div>
  );
}
