// "/success": greets the user after a paid plan's checkout with confetti, and offers the
// dashboard or inviting the team.

import { useEffect } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { Link } from "react-router";
import { useEnterpriseContext } from "../../core/enterprise/enterpriseContext";
import { celebrate } from "../../kit/feedback/confetti";
import { Button } from "../../kit/ui/button";

export default function CheckoutSuccessPage() {
  const { t } = useTranslation();
  const { enterprise } = useEnterpriseContext();
  const home = enterprise?.uuid ? `/c/${enterprise.uuid}` : "/";
  const members = enterprise?.uuid ? `/c/${enterprise.uuid}/settings/members` : "/";

  useEffect(() => celebrate(), []);

  return (
    <main className="mx-auto flex w-full max-w-md flex-col items-center gap-4 p-6 text-center">
      <h1 className="font-display text-3xl font-semibold">{t("success_text", "Sucesso!")}</h1>
      <p className="text-muted-foreground">{t("payment_success_message", "Pagamento confirmado! Seu plano já está ativo.")}</p>
      <div className="flex flex-wrap justify-center gap-2">
        <Button asChild>
          <Link to={home}>{t("go_to_dashboard", "Ir para o painel")}</Link>
        </Button>
        <Button asChild variant="outline">
          <Link to={members}>{t("invite_team", "Convidar equipe")}</Link>
        </Button>
      </div>
    </main>
  );
}
