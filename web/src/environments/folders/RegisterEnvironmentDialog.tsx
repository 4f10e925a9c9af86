// "Cadastrar ambiente" of the environments page: a name and the first columns; a public
// environment without icon or folder.

import { useQueryClient } from "@tanstack/react-query";
import { useState } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { useEnterpriseContext } from "../../core/enterprise/enterpriseContext";
import { queryKeys } from "../../core/query/queryKeys";
import { useAuth } from "../../core/session/AuthProvider";
import { toast } from "../../kit/toast";
import { Button } from "../../kit/ui/button";
import { Dialog, DialogContent, DialogFooter, DialogHeader, DialogTitle } from "../../kit/ui/dialog";
import { Input } from "../../kit/ui/input";
import { ColumnRows } from "./ColumnRows";
import { createEnvironmentWithBoard, type NewColumnRow } from "./environmentCreate";

const DEFAULT_COLUMNS: NewColumnRow[] = [
  { name: "Pendente", color: "#3b82f6", photo: "" },
  { name: "Em andamento", color: "#22c55e", photo: "" },
  { name: "Entregue", color: "#ef4444", photo: "" },
];

export function RegisterEnvironmentDialog({ open, onOpenChange }: { open: boolean; onOpenChange: (open: boolean) => void }) {
  const { t } = useTranslation();
  const queryClient = useQueryClient();
  const { enterprise } = useEnterpriseContext();
  const { user } = useAuth();
  const [name, setName] = useState("");
  const [columns, setColumns] = useState(DEFAULT_COLUMNS);
  const [sending, setSending] = useState(false);

  const submit = async () => {
    if (!enterprise || !user || !name.trim()) return;
    setSending(true);
    try {
      const draft = { name, userId: user.id, enterpriseId: enterprise.id, permission: "public" as const, photo: "", color: "", folderId: null, columns };
      await createEnvironmentWithBoard(queryClient, draft, (message) => toast.warning(message));
      onOpenChange(false);
      toast.success(t("new_database_created_successfully", "Nova base de dados criada com sucesso!"));
    } catch {
      toast.error(t("environment_create_error", "Não foi possível criar o ambiente."));
    } finally {
      setSending(false);
      void queryClient.invalidateQueries({ queryKey: queryKeys.folders() });
      void queryClient.invalidateQueries({ queryKey: queryKeys.environments() });
    }
  };

  return (
    <Dialog open={open} onOpenChange={(next) => !sending && onOpenChange(next)}>
      <DialogContent className="max-w-lg">
        <DialogHeader>
          <DialogTitle>{t("register_environment", "Cadastrar ambiente")}</DialogTitle>
        </DialogHeader>
        <Input placeholder={t("enter_environment_name", "Digite o nome do ambiente")} value={name} onChange={(event) => setName(event.target.value)} />
        <ColumnRows columns={columns} onChange={setColumns} />
        <DialogFooter>
          <Button type="button" disabled={sending || !name.trim()} onClick={() => void submit()}>
            {t("register_text", "Cadastrar")}
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}
