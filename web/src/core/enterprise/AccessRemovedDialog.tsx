import { UserX } from "lucide-react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { Button } from "../../kit/ui/button";
import { Dialog, DialogContent, DialogDescription, DialogFooter, DialogHeader, DialogTitle } from "../../kit/ui/dialog";
import { navigateTo } from "../navigation";

const keepOpen = (event: Event) => event.preventDefault();

/** Shown when the user no longer belongs to the enterprise; its only way out leads to the target. */
export function AccessRemovedDialog({ target, onClose }: { target: string; onClose: () => void }) {
  const { t } = useTranslation();
  const leave = () => {
    onClose();
    navigateTo(target, { replace: true });
  };
  return (
    <Dialog open>
      <DialogContent showCloseButton={false} onEscapeKeyDown={keepOpen} onInteractOutside={keepOpen}>
        <DialogHeader className="items-center text-center sm:text-center">
          <UserX className="size-10 text-destructive" aria-hidden />
          <DialogTitle>{t("access_removed_title", "Acesso removido")}</DialogTitle>
          <DialogDescription>
            {t("access_removed_description", "Você não faz mais parte desta empresa. Você será redirecionado automaticamente.")}
          </DialogDescription>
        </DialogHeader>
        <DialogFooter className="sm:justify-center">
          <Button onClick={leave}>{t("understood_text", "Entendi")}</Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}
