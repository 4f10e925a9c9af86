// The confirmation shown before the manual switch while the do-not-disturb schedule is on.

import { useTranslation } from "../kit/hooks/useTranslation";
import {
  AlertDialog,
  AlertDialogAction,
  AlertDialogCancel,
  AlertDialogContent,
  AlertDialogDescription,
  AlertDialogFooter,
  AlertDialogHeader,
  AlertDialogTitle,
} from "../kit/ui/alert-dialog";

export interface DoNotDisturbScheduledConfirmProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  onConfirm: () => void;
}

export function DoNotDisturbScheduledConfirm({ open, onOpenChange, onConfirm }: DoNotDisturbScheduledConfirmProps) {
  const { t } = useTranslation();
  return (
    <AlertDialog open={open} onOpenChange={onOpenChange}>
      <AlertDialogContent>
        <AlertDialogHeader>
          <AlertDialogTitle>{t("dnd_scheduled_confirm_title", "Não Perturbe agendado")}</AlertDialogTitle>
          <AlertDialogDescription>
            {t("dnd_scheduled_confirm_description", "O Não Perturbe vai ligar e desligar sozinho nos horários escolhidos.")}
          </AlertDialogDescription>
        </AlertDialogHeader>
        <AlertDialogFooter>
          <AlertDialogCancel>{t("cancel", "Cancelar")}</AlertDialogCancel>
          <AlertDialogAction onClick={onConfirm}>{t("dnd_scheduled_confirm_button", "Confirmar")}</AlertDialogAction>
        </AlertDialogFooter>
      </AlertDialogContent>
    </AlertDialog>
  );
}
