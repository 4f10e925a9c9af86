// The dialogs the tree's rows open, one at a time.

import { useQueryClient } from "@tanstack/react-query";
import { useTranslation } from "../../../kit/hooks/useTranslation";
import { useNavigate } from "react-router";
import { queryKeys } from "../../../core/query/queryKeys";
import {
  CreateFolderOrEnvironmentDialog,
  DeleteConfirmDialog,
  DeleteEnvironmentDialog,
  deleteFolder,
  EditEnvironmentDialog,
  MoveFolderDialog,
  NewSubfolderDialog,
} from "../../../environments/environmentFolders";
import type { Folder, FolderAnswer } from "../../../environments/environmentRecords";
import { toast } from "../../../kit/toast";
import { useFrameEnterpriseUuid } from "../../frame/useFrameNavigation";
import { EditFolderDialog } from "./EditFolderDialog";
import type { TreeDialog } from "./treeContext";
import { withoutFolder } from "./treeDrop";

interface TreeDialogsProps {
  dialog: TreeDialog | null;
  enterpriseId: number;
  answerKey: readonly unknown[];
  onClose: () => void;
}

/** Removes the folder from the cached answer at once; a failed delete puts it back. */
function useDeleteFolder(answerKey: readonly unknown[]) {
  const { t } = useTranslation();
  const queryClient = useQueryClient();
  return async (folder: Folder) => {
    const before = queryClient.getQueryData<FolderAnswer | null>(answerKey);
    if (before) queryClient.setQueryData(answerKey, withoutFolder(before, folder.id));
    try {
      await deleteFolder(folder.id);
      toast.success(t("folder_deleted_successfully", "Pasta excluída com sucesso!"));
    } catch {
      queryClient.setQueryData(answerKey, before);
      toast.error(t("an_unexpected_error_occurred", "Ocorreu um erro inesperado."));
    } finally {
      void queryClient.invalidateQueries({ queryKey: queryKeys.folders() });
    }
  };
}

export function TreeDialogs({ dialog, enterpriseId, answerKey, onClose }: TreeDialogsProps) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const enterpriseUuid = useFrameEnterpriseUuid();
  const removeFolder = useDeleteFolder(answerKey);
  const closed = (open: boolean) => !open && onClose();
  switch (dialog?.kind) {
    case undefined:
      return null;
    case "create":
      return <CreateFolderOrEnvironmentDialog open presetFolderId={dialog.folderId} onOpenChange={closed} />;
    case "edit-folder":
      return <EditFolderDialog folder={dialog.folder} onClose={onClose} />;
    case "subfolder":
      return <NewSubfolderDialog open parent={dialog.folder} onOpenChange={closed} texts={{ success: "Subpasta criada", failure: "Erro ao criar subpasta" }} />;
    case "move-folder":
      return <MoveFolderDialog open folder={dialog.folder} topLevelLabel="Raiz (sem pasta pai)" onOpenChange={closed} texts={{ success: "Pasta movida", failure: "Erro ao mover pasta" }} />;
    case "delete-folder": {
      const { folder } = dialog;
      return (
        <DeleteConfirmDialog
          open
          onOpenChange={closed}
          title={t("do_you_want_to_delete_the_folder", "Deseja realmente deletar a pasta?")}
          itemName={folder.name}
          onConfirm={() => {
            onClose();
            return removeFolder(folder);
          }}
        />
      );
    }
    case "edit-environment":
      return <EditEnvironmentDialog open environment={dialog.environment} onOpenChange={closed} />;
    case "delete-environment":
      return <DeleteEnvironmentDialog environment={dialog.environment} enterpriseId={enterpriseId} onClose={onClose} onDeleted={() => void navigate(`/c/${enterpriseUuid}`)} />;
  }
}
