// Inside the desktop shell, while an update is ready or installing: a dialog that cannot be
// dismissed (no close button; outside clicks and Escape are ignored) until the client restarts.

import { useTranslation } from "../kit/hooks/useTranslation";
import { useDesktopUpdate } from "../core/desktopUpdate";
import { Button } from "../kit/ui/button";
import { Dialog, DialogContent, DialogDescription, DialogFooter, DialogHeader, DialogTitle } from "../kit/ui/dialog";
import { Spinner } from "../kit/ui/spinner";
import { isDesktopShell } from "../core/shell/bridge";

export function DesktopUpdateDialog() {
  const { t } = useTranslation();
  const { status, version, apply } = useDesktopUpdate();
  const installing = status === "installing";
  if (!isDesktopShell() || (status !== "ready" && !installing)) return null;

  return (
    // Open with no way to change that: Escape and outside clicks ask to close, and nobody listens.
    <Dialog open>
      <DialogContent showCloseButton={false}>
        <DialogHeader>
          <DialogTitle>
            {installing ? t("updating", "Atualizando...") : t("update_available_title", "Nova atualização disponível!")}
          </DialogTitle>
          {version && (
            <p className="text-sm font-medium">
              {t("version_label", "Versão")} {version}
            </p>
          )}
          <DialogDescription>
            {installing
              ? t("updating_desc", "O app vai reiniciar sozinho em instantes.")
              : t("update_available_desc", "Uma nova versão do Oxel já está pronta. Atualize para continuar usando o app.")}
          </DialogDescription>
        </DialogHeader>
        <DialogFooter>
          <Button onClick={() => void apply()} disabled={installing}>
            {installing && <Spinner aria-hidden />}
            {t("update_now", "Atualizar agora")}
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}
