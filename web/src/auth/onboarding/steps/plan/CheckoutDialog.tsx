// The dialog of a paid plan's payment: the provider's embedded checkout for the session's
// client secret.

import { useMemo } from "react";
import { useTranslation } from "../../../../kit/hooks/useTranslation";
import { Dialog, DialogContent, DialogDescription, DialogHeader, DialogTitle } from "../../../../kit/ui/dialog";
import { EmbeddedCheckoutForm, paymentClient } from "../../../../settings/embeddedCheckout";
import type { CheckoutSession } from "./usePlanCheckout";

interface CheckoutDialogProps {
  session: CheckoutSession;
  onComplete: () => void;
  onFailure: () => void;
  onClose: () => void;
}

export function CheckoutDialog({ session, onComplete, onFailure, onClose }: CheckoutDialogProps) {
  const { t } = useTranslation();
  const client = useMemo(() => paymentClient(session.publishableKey), [session.publishableKey]);
  return (
    <Dialog open onOpenChange={(open) => !open && onClose()}>
      <DialogContent className="sm:max-w-2xl">
        <DialogHeader>
          <DialogTitle>{t("checkout", "Pagamento")}</DialogTitle>
          <DialogDescription>{t("checkout_secure_description", "Pagamento seguro processado pelo nosso parceiro de pagamentos.")}</DialogDescription>
        </DialogHeader>
        <EmbeddedCheckoutForm client={client} clientSecret={session.clientSecret} onComplete={onComplete} onFailure={onFailure} />
      </DialogContent>
    </Dialog>
  );
}
