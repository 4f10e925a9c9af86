// "edit_environment": name, colour-or-emoji and folder; "Salvar" queues the update and closes on success.

import { useQuery } from "@tanstack/react-query";
import { useState } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import type { Environment } from "../../core/currentEnvironment/environment";
import { useEnterpriseContext } from "../../core/enterprise/enterpriseContext";
import { useAuth } from "../../core/session/AuthProvider";
import { Button } from "../../kit/ui/button";
import { Dialog, DialogContent, DialogFooter, DialogHeader, DialogTitle } from "../../kit/ui/dialog";
import { Input } from "../../kit/ui/input";
import { IconChoice } from "./IconChoice";
import { useUpdateEnvironmentMutation } from "./environmentMutations";
import { FolderTreePicker } from "./FolderTreePicker";
import { folderTrees, foldersQuery } from "./folderQueries";

interface EditEnvironmentDialogProps {
  environment: Environment;
  open: boolean;
  onOpenChange: (open: boolean) => void;
}

export function EditEnvironmentDialog({ environment, open, onOpenChange }: EditEnvironmentDialogProps) {
  const { t } = useTranslation();
  const { enterprise } = useEnterpriseContext();
  const { user } = useAuth();
  const folders = useQuery(foldersQuery(enterprise?.id, user?.id));
  const update = useUpdateEnvironmentMutation();
  const [name, setName] = useState(environment.name);
  const [icon, setIcon] = useState({ color: environment.color ?? "", emoji: environment.photo ?? "" });
  const initialFolder = environment.folder_id === null || environment.folder_id === undefined ? null : Number(environment.folder_id);
  const [folderId, setFolderId] = useState<number | null>(initialFolder);

  const save = () => {
    if (!enterprise || !name.trim()) return;
    const edit = { environmentId: environment.id, enterpriseId: enterprise.id, name, photo: icon.emoji, color: icon.color, folderId, lead: true };
    update.mutate(edit, { onSuccess: () => onOpenChange(false) });
  };

  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      <DialogContent className="max-w-lg">
        <DialogHeader>
          <DialogTitle>{t("edit_environment", "Editar ambiente")}</DialogTitle>
        </DialogHeader>
        <div className="flex items-center gap-2">
          <IconChoice color={icon.color} emoji={icon.emoji} onChange={(color, emoji) => setIcon({ color: emoji ? "" : color, emoji })} />
          <Input aria-label={t("enter_environment_name", "Digite o nome do ambiente")} value={name} onChange={(event) => setName(event.target.value)} />
        </div>
        <FolderTreePicker folders={folderTrees(folders.data)} selected={folderId} onSelect={(id) => setFolderId(id === folderId ? null : id)} />
        <DialogFooter>
          <Button type="button" disabled={update.isPending || !name.trim()} onClick={save}>
            {t("save", "Salvar")}
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}
