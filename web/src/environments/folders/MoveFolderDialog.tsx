// "Mover para...": the folder tree without the folder and what is below it, plus the top level.

import { useQuery } from "@tanstack/react-query";
import { useState } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { useEnterpriseContext } from "../../core/enterprise/enterpriseContext";
import { useAuth } from "../../core/session/AuthProvider";
import { cn } from "../../kit/cn";
import { Button } from "../../kit/ui/button";
import { Dialog, DialogContent, DialogFooter, DialogHeader, DialogTitle } from "../../kit/ui/dialog";
import { moveFolder } from "./folderApi";
import { FolderTreePicker } from "./FolderTreePicker";
import { folderTrees, foldersQuery } from "./folderQueries";
import { useFolderCall } from "./useFolderCall";

interface MoveFolderDialogProps {
  folder: { id: number; name: string };
  open: boolean;
  onOpenChange: (open: boolean) => void;
  /** The toasts of success and failure, when the caller has its own. */
  texts?: { success: string; failure: string };
  /** "Raiz (sem pasta)" in the sidebar, "Raiz (sem pasta pai)" on the environments page. */
  topLevelLabel?: string;
}

export function MoveFolderDialog({ folder, open, onOpenChange, texts, topLevelLabel = "Raiz (sem pasta)" }: MoveFolderDialogProps) {
  const { t } = useTranslation();
  const { enterprise } = useEnterpriseContext();
  const { user } = useAuth();
  const folders = useQuery(foldersQuery(enterprise?.id, user?.id));
  const [target, setTarget] = useState<number | null>(null);
  const { sending: moving, run } = useFolderCall();

  const confirm = async () => {
    const moved = await run(
      () => moveFolder(folder.id, target),
      texts?.success ?? t("folder_edited_successfully", "Pasta editada com sucesso!"),
      texts?.failure ?? t("an_unexpected_error_occurred", "Ocorreu um erro inesperado."),
    );
    if (moved) onOpenChange(false);
  };

  return (
    <Dialog open={open} onOpenChange={(next) => !moving && onOpenChange(next)}>
      <DialogContent className="max-w-md">
        <DialogHeader>
          <DialogTitle>Mover pasta</DialogTitle>
        </DialogHeader>
        <button type="button" aria-pressed={target === null} className={cn("rounded px-2 py-1 text-left text-sm", target === null && "bg-accent")} onClick={() => setTarget(null)}>
          {topLevelLabel}
        </button>
        <FolderTreePicker folders={folderTrees(folders.data)} selected={target} without={folder.id} onSelect={setTarget} />
        <DialogFooter>
          <Button type="button" disabled={moving} onClick={() => void confirm()}>
            Mover
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}
