// "Editar pasta": the folder's icon (a colour clears the emoji, an emoji the colour) and name.
// The folder keeps its parent: the edit sends the one it has.

import { useQueryClient } from "@tanstack/react-query";
import { useState } from "react";
import { useTranslation } from "../../../kit/hooks/useTranslation";
import { queryKeys } from "../../../core/query/queryKeys";
import { updateFolder } from "../../../environments/environmentFolders";
import type { Folder } from "../../../environments/environmentRecords";
import { ColorEmojiPicker } from "../../../kit/emoji/ColorEmojiPicker";
import { toast } from "../../../kit/toast";
import { Button } from "../../../kit/ui/button";
import { Dialog, DialogContent, DialogFooter, DialogHeader, DialogTitle } from "../../../kit/ui/dialog";
import { Input } from "../../../kit/ui/input";

interface EditFolderDialogProps {
  folder: Folder;
  onClose: () => void;
}

export function EditFolderDialog({ folder, onClose }: EditFolderDialogProps) {
  const { t } = useTranslation();
  const queryClient = useQueryClient();
  const [name, setName] = useState(folder.name);
  const [icon, setIcon] = useState({ color: folder.color ?? "", emoji: folder.emoji ?? "" });
  const [saving, setSaving] = useState(false);

  const save = async () => {
    if (!name.trim()) return;
    setSaving(true);
    try {
      await updateFolder(folder.id, { name, parentId: folder.parent_id ?? null, emoji: icon.emoji, color: icon.color || null });
      toast.success(t("folder_edited_successfully", "Pasta editada com sucesso!"));
      void queryClient.invalidateQueries({ queryKey: queryKeys.folders() });
      onClose();
    } catch {
      toast.error(t("an_unexpected_error_occurred", "Ocorreu um erro inesperado."));
    } finally {
      setSaving(false);
    }
  };

  return (
    <Dialog open onOpenChange={(next) => !next && !saving && onClose()}>
      <DialogContent className="max-w-md">
        <DialogHeader>
          <DialogTitle>{t("edit_folder", "Editar pasta")}</DialogTitle>
        </DialogHeader>
        <div className="flex items-center gap-2">
          <ColorEmojiPicker
            color={icon.color}
            emoji={icon.emoji}
            onColorChange={(color) => setIcon({ color, emoji: "" })}
            onEmojiChange={(picked) => setIcon({ color: "", emoji: picked.native })}
          >
            <button type="button" aria-label="Ícone" className="flex size-9 items-center justify-center rounded-md border">
              {icon.emoji || <span className="size-4 rounded-full" style={{ backgroundColor: icon.color || "#6b7280" }} />}
            </button>
          </ColorEmojiPicker>
          <Input aria-label={t("folder_name", "Nome da pasta")} placeholder={t("folder_name", "Nome da pasta")} value={name} onChange={(event) => setName(event.target.value)} />
        </div>
        <DialogFooter>
          <Button type="button" disabled={saving || !name.trim()} onClick={() => void save()}>
            {t("save_text", "Salvar")}
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}
