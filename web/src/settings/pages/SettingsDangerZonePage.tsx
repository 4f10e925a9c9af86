import { useState } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { useEnterpriseContext } from "../../core/enterprise/enterpriseContext";
import {
  AlertDialog,
  AlertDialogCancel,
  AlertDialogContent,
  AlertDialogDescription,
  AlertDialogFooter,
  AlertDialogHeader,
  AlertDialogTitle,
} from "../../kit/ui/alert-dialog";
import { Button } from "../../kit/ui/button";
import { Input } from "../../kit/ui/input";
import { navigateTo } from "../../core/navigation";
import { toast } from "../../kit/toast";
import { useDeleteEnterprise } from "../../core/enterprise/enterpriseQueries";
import { SettingsSection } from "../SettingsSection";

const ENTERPRISES_PAGE = "/manage-enterprises";

export default function SettingsDangerZonePage() {
  const { t } = useTranslation();
  const { enterprise, handleEnterpriseChange } = useEnterpriseContext();
  const deletion = useDeleteEnterprise();
  const [confirming, setConfirming] = useState(false);
  const [typedName, setTypedName] = useState("");
  if (!enterprise) return null;

  const nameMatches = typedName.trim() !== "" && typedName.trim() === (enterprise.name ?? "").trim();
  const openConfirmation = (open: boolean) => {
    setConfirming(open);
    setTypedName("");
  };
  const deleteIt = () =>
    deletion.mutate(enterprise.id, {
      onSuccess: () => {
        toast.success(t("enterprise_deleted_successfully", "Empresa excluída com sucesso!"));
        void handleEnterpriseChange(null);
        navigateTo(ENTERPRISES_PAGE, { replace: true });
      },
      onError: () => toast.error(t("error_deleting_enterprise", "Erro ao excluir a empresa.")),
    });

  return (
    <SettingsSection title={t("danger_zone", "Zona de perigo")} description={t("danger_zone_desc", "Ações irreversíveis. Tenha cuidado.")}>
      <div className="flex max-w-2xl items-center justify-between gap-4 rounded-xl border border-destructive/40 p-4">
        <p className="text-sm">{t("delete_enterprise_warning", "Ao excluir a empresa, todos os dados serão removidos.")}</p>
        <Button variant="destructive" onClick={() => openConfirmation(true)}>
          {t("delete_enterprise", "Excluir empresa")}
        </Button>
      </div>
      <AlertDialog open={confirming} onOpenChange={openConfirmation}>
        <AlertDialogContent>
          <AlertDialogHeader>
            <AlertDialogTitle>{t("delete_enterprise_confirm_title", "Excluir empresa?")}</AlertDialogTitle>
            <AlertDialogDescription>{t("delete_enterprise_confirm_description", "Digite o nome da empresa para confirmar a exclusão.")}</AlertDialogDescription>
          </AlertDialogHeader>
          <Input aria-label={t("company_name", "Nome da empresa")} value={typedName} onChange={(event) => setTypedName(event.target.value)} placeholder={enterprise.name} />
          <AlertDialogFooter>
            <AlertDialogCancel>{t("cancel", "Cancelar")}</AlertDialogCancel>
            <Button variant="destructive" disabled={!nameMatches || deletion.isPending} onClick={deleteIt}>
              {deletion.isPending ? t("deleting_text", "Excluindo...") : t("delete_text", "Excluir")}
            </Button>
          </AlertDialogFooter>
        </AlertDialogContent>
      </AlertDialog>
    </SettingsSection>
  );
}
