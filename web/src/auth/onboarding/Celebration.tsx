// The celebration that ends the wizard: confetti and one button that completes the
// onboarding. It cannot be dismissed otherwise.

import { PartyPopper } from "lucide-react";
import { useEffect } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { celebrateInRounds } from "../../kit/feedback/confetti";
import { Button } from "../../kit/ui/button";
import { Dialog, DialogContent, DialogDescription, DialogHeader, DialogTitle } from "../../kit/ui/dialog";
import { Spinner } from "../../kit/ui/spinner";
import { useCompletion } from "./useCompletion";

export function Celebration() {
  const { t } = useTranslation();
  const { start, isBusy } = useCompletion();
  useEffect(() => celebrateInRounds(), []);

  return (
    <Dialog open>
      <DialogContent
        showCloseButton={false}
        onEscapeKeyDown={(event) => event.preventDefault()}
        onPointerDownOutside={(event) => event.preventDefault()}
        onInteractOutside={(event) => event.preventDefault()}
        className="items-center text-center sm:max-w-md"
      >
        <PartyPopper aria-hidden className="mx-auto size-12 text-primary" />
        <DialogHeader className="items-center text-center">
          <DialogTitle>{t("success_text", "Sucesso!")}</DialogTitle>
          <DialogDescription>
            {t(
              "onboarding_complete_welcome_message",
              "Sua conta está pronta! Explore tudo que o Oxel tem a oferecer e leve sua produtividade a outro nível.",
            )}
          </DialogDescription>
        </DialogHeader>
        <Button type="button" className="w-full" disabled={isBusy} onClick={() => void start()}>
          {isBusy && <Spinner aria-hidden />}
          {t("start_using", "Começar a usar")}
        </Button>
      </DialogContent>
    </Dialog>
  );
}
