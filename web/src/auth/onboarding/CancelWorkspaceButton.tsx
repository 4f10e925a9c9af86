// Cancels the workspace being set up: after a confirmation the enterprise is deleted and
// the user goes to the enterprises page.

import { X } from "lucide-react";
import { useState } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { useNavigate } from "react-router";
import { useEnterpriseContext } from "../../core/enterprise/enterpriseContext";
import { useDeleteEnterprise } from "../../core/enterprise/enterpriseQueries";
import { toast } from "../../kit/toast";
import { AlertDialog, AlertDialogContent, AlertDialogDescription, AlertDialogFooter, AlertDialogHeader, AlertDialogTitle } from "../../kit/ui/alert-dialog";
import { Button } from "../../kit/ui/button";
import { Tooltip, TooltipContent, TooltipTrigger } from "../../kit/ui/tooltip";
import { forgetCompletion } from "./celebration";

export function CancelWorkspaceButton() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { enterprise } = useEnterpriseContext();
  const remove = useDeleteEnterprise();
  const [open, setOpen] = useState(false);
  if (!enterprise) return null;

  const label = t("onboarding.cancel_workspace", "Cancelar ambiente");
  const confirm = async () => {
    forgetCompletion();
    try {
      await remove.mutateAsync(enterprise.id);
      setOpen(false);
      void navigate("/manage-enterprises");
    } catch {
      toast.error(t("something_went_wrong", "Algo deu errado. Tente novamente mais tarde."));
    }
  };

  return (
    <>
      <Tooltip>
        <TooltipTrigger asChild>
          <Button type="button" variant="ghost" size="icon" aria-label={label} onClick={() => setOpen(true)}>
            <X aria-hidden />
          </Button>
        </TooltipTrigger>
        <TooltipContent side="right">{label}</TooltipContent>
      </Tooltip>
      <AlertDialog open={open} onOpenChange={(next) => !remove.isPending && setOpen(next)}>
        <AlertDialogContent>
          <AlertDialogHeader>
            <AlertDialogTitle>{t("cancel_workspace_creation_confirm_title", "Cancelar a criação do espaço?")}</AlertDialogTitle>
            <AlertDialogDescription>
              {t("cancel_workspace_creation_confirm_description", "O espaço de trabalho {{name}} e tudo o que foi configurado serão descartados.", {
                name: enterprise.name ?? "",
              })}
            </AlertDialogDescription>
          </AlertDialogHeader>
          <AlertDialogFooter>
            <Button type="button" variant="outline" disabled={remove.isPending} onClick={() => setOpen(false)}>
              {t("onboarding.back", "Voltar")}
            </Button>
            <Button type="button" variant="destructive" disabled={remove.isPending} onClick={() => void confirm()}>
              {remove.isPending ? "Deletando..." : t("cancel_workspace_creation_confirm", "Cancelar criação")}
            </Button>
          </AlertDialogFooter>
        </AlertDialogContent>
      </AlertDialog>
    </>
  );
}
