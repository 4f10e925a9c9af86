// "Nova subpasta": a folder created inside another.

import { useState } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { useEnterpriseContext } from "../../core/enterprise/enterpriseContext";
import { Button } from "../../kit/ui/button";
import { Dialog, DialogContent, DialogFooter, DialogHeader, DialogTitle } from "../../kit/ui/dialog";
import { Input } from "../../kit/ui/input";
import { createFolder } from "./folderApi";
import { useFolderCall } from "./useFolderCall";

interface NewSubfolderDialogProps {
  parent: { id: number; name: string };
  open: boolean;
  onOpenChange: (open: boolean) => void;
  /** The toasts of success and failure, when the caller has its own. */
  texts?: { success: string; failure: string };
}

export function NewSubfolderDialog({ parent, open, onOpenChange, texts }: NewSubfolderDialogProps) {
  const { t } = useTranslation();
  const { enterprise } = useEnterpriseContext();
  const [name, setName] = useState("");
  const { sending, run } = useFolderCall();

  const create = async () => {
    if (!enterprise || !name.trim()) return;
    const created = await run(
      () => createFolder({ name, parentId: parent.id, enterpriseId: enterprise.id, emoji: "" }),
      texts?.success ?? t("folder_registered_successfully", "Pasta cadastrada com sucesso!"),
      texts?.failure ?? t("an_unexpected_error_occurred", "Ocorreu um erro inesperado."),
    );
    if (created) onOpenChange(false);
  };

  return (
    <Dialog open={open} onOpenChange={(next) => !sending && onOpenChange(next)}>
      <DialogContent className="max-w-md">
        <DialogHeader>
          <DialogTitle>{`Nova subpasta em "${parent.name}"`}</DialogTitle>
        </DialogHeader>
        <Input placeholder="Minha pasta" value={name} onChange={(event) => setName(event.target.value)} />
        <DialogFooter>
          <Button type="button" disabled={sending || !name.trim()} onClick={() => void create()}>
            Criar
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}
